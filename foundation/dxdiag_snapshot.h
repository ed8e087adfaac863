#pragma once
// What the report and the drawing layer's start take from the DirectX
// diagnostic provider, and its packed form. Reading the provider takes a
// second or more and holds up Direct3D's own start, while what it says
// changes only with the driver or the system: the game keeps it in a file of
// the player's folder for the next starts on the same driver.
#include <cstddef>
#include <string>
#include <vector>

struct DxDiagDevice {
  int bRead = 0;  // 0: the provider could not give it; its header line alone
  std::string strName;
  std::string strChipType, strDisplayMemory, strDDIVersion;
  int bDDAcceleration = -1, b3DAcceleration = -1, bAGP = -1;  // -1: not given
};
struct DxDiagSnapshot {
  int bSystemInfo = 0;
  std::string strDirectXVersion;
  int bDisplayDevices = 0;
  std::vector<DxDiagDevice> Devices;
};

// The leading decimal number of a DDI version text; 99999 when the text is
// missing, does not begin with a digit, or the number is 0.
int ParseDDIVersion(const char* lpszText);
// The DDI version of display device "0"; 99999 when it is not there.
int SnapshotDDIVersion(const DxDiagSnapshot& snap);

std::string PackDxDiagSnapshot(const DxDiagSnapshot& snap);
// False, with `out` untouched, unless the bytes are one whole packed snapshot.
bool UnpackDxDiagSnapshot(const char* data, size_t size, DxDiagSnapshot* out);

// The kept file: u32 length and bytes of the name of the driver and system
// the snapshot was read on, then the packed snapshot.
std::string PackKeptDisplay(const std::string& name, const DxDiagSnapshot& snap);
// False, with `out` untouched, unless the bytes are one whole kept file of
// that very name.
bool UnpackKeptDisplay(const char* data, size_t size, const std::string& name, DxDiagSnapshot* out);

// Writes the kept file at `path` as every file of the player's folder is
// saved (foundation/safe_save.h); 0 when it could not be written, or was
// not: a file there that ReadKeptDisplayFile could not read is left as it is.
int SaveKeptDisplay(const char* path, const std::string& name, const DxDiagSnapshot& snap);
// The kept file at `path` of that very name, after the settle step of what a
// cut save of it left (foundation/saved_file.h): a file that could not be
// read or settled is only asked again. False, with `out` untouched, unless
// it was read whole.
bool ReadKeptDisplayFile(const char* path, const std::string& name, DxDiagSnapshot* out);
// The kept file read whole, whatever driver it names: LOAD_WHOLE,
// LOAD_MISSING, LOAD_DAMAGED or LOAD_FAILED (foundation/record.h). Both the
// settle step and the save judge what a cut save left by it.
int JudgeKeptDisplayFile(const char* path);
