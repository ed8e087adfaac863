#pragma once
// The machine description of the report log: OS, processor, memory and disk
// lines at start, display lines once the drawing layer has started, and the
// Direct3D part taken from the DirectX diagnostic provider.

#include <cstdio>

#include "foundation/dxdiag_snapshot.h"

struct CPUINFO {
  char szBrand[256];
  char szVendor[256];
  int bMMX;
  int bSSE;
  int bSSE2;
  int b3DNow;
  int b3DNowEx;
  double dClock;  // Hz
};

struct _MEMORYSTATUS;  // MEMORYSTATUS of the Windows headers
struct IDirect3D9;

int ReportSystemInfo();
int ReportDisplayInfo(int bDetailed);
void ReportDxDiag(FILE* fp, int bDetailed);
void GetVideoMemoryMB(int* lpnFree, int* lpnTotal);
int GetDDIVersion();
// The DDI version of the driver that Direct3D starts on (adapter 0 of the
// object). Asking the diagnostic provider takes a second or more and holds up
// Direct3D's own start, and its answers change only with the driver or the
// system: when a file is named for it, what the provider said is kept there,
// with the name of the driver, its version and the system's version, and
// taken, for the report too, at the next starts on the same driver.
int DriverDDIVersion(IDirect3D9* lpD3D);
// The file for those answers; null or empty: none is kept.
void SetKeptDisplayFile(const char* lpszPath);
// Whether the file is there, so that the provider need not be read ahead of
// Direct3D's start.
int HasKeptDisplay();
// Starts reading the diagnostic provider on a thread of its own, so that
// GetDDIVersion and the display lines find it read (or wait for the rest).
void PrefetchDxDiag();
void GetWindowsVersionName(char* lpszText, int* lpnMajor, int* lpnMinor);
int IsWindowsVersionOrLater(int nMajor, int nMinor);
// GlobalMemoryStatus with the structure length set.
void GetMemoryStatus(_MEMORYSTATUS* lpStatus);
void GetCpuInfo(CPUINFO* lpInfo);
double MeasureCpuClock();
int GetDiskFreeBytes(const char* lpszDirectory);

