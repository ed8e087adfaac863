// The machine description of the report log. The display lines read the
// drawing layer's state, so this file is built with the drawing layer.
#include <initguid.h>

#include <windows.h>
#include <cpuid.h>
#include <d3d9.h>
#include <ddraw.h>
#include <dxdiag.h>
#include <x86intrin.h>

#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <atomic>
#include <mutex>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "foundation/dxdiag_snapshot.h"
#include "foundation/file_io.h"
#include "foundation/log.h"
#include "foundation/safe_save.h"
#include "foundation/sysinfo.h"
#include "media/draw.h"

namespace {

constexpr double kMB = 1.0 / 1048576.0;

std::string FormatText(const char* format, ...) {
  char text[512];
  va_list args;
  va_start(args, format);
  vsnprintf(text, sizeof(text), format, args);
  va_end(args);
  return text;
}

OSVERSIONINFOA SystemVersionInfo() {
  OSVERSIONINFOA info = {};
  info.dwOSVersionInfoSize = sizeof(info);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  GetVersionExA(&info);
#pragma GCC diagnostic pop
  return info;
}

// The lines of the machine description are gathered first and reach the report
// log in one locked append, so that no other thread's line lands inside them.
class cReportText {
 public:
  void Add(const std::string& text) { m_strText += text; }
  __attribute__((format(printf, 2, 3))) void AddF(const char* format, ...) {
    char text[512];
    va_list args;
    va_start(args, format);
    vsnprintf(text, sizeof(text), format, args);
    va_end(args);
    m_strText += text;
  }
  const std::string& Get() const { return m_strText; }

 private:
  std::string m_strText;
};

// A text property of a diagnostic container in the ANSI code page (at most 100 bytes).
std::string GetTextProp(IDxDiagContainer* lpContainer, const wchar_t* lpszName) {
  if (!lpContainer) return "";
  VARIANT v;
  VariantInit(&v);
  std::string text;
  if (SUCCEEDED(lpContainer->GetProp(lpszName, &v)) && v.vt == VT_BSTR && v.bstrVal) {
    char buf[101] = {};
    WideCharToMultiByte(CP_ACP, 0, v.bstrVal, -1, buf, sizeof(buf) - 1, nullptr, nullptr);
    text = buf;
  }
  VariantClear(&v);
  return text;
}

// -1 when the property is missing or not a Boolean.
int GetBoolProp(IDxDiagContainer* lpContainer, const wchar_t* lpszName) {
  VARIANT v;
  VariantInit(&v);
  int result = -1;
  if (SUCCEEDED(lpContainer->GetProp(lpszName, &v)) && v.vt == VT_BOOL) result = v.boolVal ? 1 : 0;
  VariantClear(&v);
  return result;
}

// The diagnostic provider's root container, with the component library
// initialised for as long as the object lives.
class cDxDiag {
 public:
  cDxDiag() {
    m_bCom = SUCCEEDED(CoInitialize(nullptr));
    if (FAILED(CoCreateInstance(CLSID_DxDiagProvider, nullptr, CLSCTX_INPROC_SERVER, IID_IDxDiagProvider,
                                reinterpret_cast<void**>(&m_lpProvider)))) {
      m_lpProvider = nullptr;
      return;
    }
    DXDIAG_INIT_PARAMS params = {};
    params.dwSize = sizeof(params);
    params.dwDxDiagHeaderVersion = DXDIAG_DX9_SDK_VERSION;  // 111
    params.bAllowWHQLChecks = FALSE;
    if (FAILED(m_lpProvider->Initialize(&params)) || FAILED(m_lpProvider->GetRootContainer(&m_lpRoot)))
      m_lpRoot = nullptr;
  }
  ~cDxDiag() {
    if (m_lpRoot) m_lpRoot->Release();
    if (m_lpProvider) m_lpProvider->Release();
    if (m_bCom) CoUninitialize();
  }
  IDxDiagContainer* Child(const wchar_t* lpszName) const {
    IDxDiagContainer* child = nullptr;
    if (!m_lpRoot || FAILED(m_lpRoot->GetChildContainer(lpszName, &child))) return nullptr;
    return child;
  }

 private:
  bool m_bCom = false;
  IDxDiagProvider* m_lpProvider = nullptr;
  IDxDiagContainer* m_lpRoot = nullptr;
};

// Every member of the capability record in declaration order, except the
// instruction-slot count of the pixel-shader-2.0 group.
std::vector<std::string> CapsValues(const D3DCAPS9& c) {
  std::vector<std::string> v;
  auto x = [&](DWORD d) { v.push_back(FormatText("%08lx", d)); };
  auto u = [&](UINT d) { v.push_back(FormatText("%u", d)); };
  auto i = [&](INT d) { v.push_back(FormatText("%d", d)); };
  auto f = [&](float d) { v.push_back(FormatText("%f", d)); };
  x(c.DeviceType); x(c.AdapterOrdinal); x(c.Caps); x(c.Caps2); x(c.Caps3); x(c.PresentationIntervals);
  x(c.CursorCaps); x(c.DevCaps); x(c.PrimitiveMiscCaps); x(c.RasterCaps); x(c.ZCmpCaps); x(c.SrcBlendCaps);
  x(c.DestBlendCaps); x(c.AlphaCmpCaps); x(c.ShadeCaps); x(c.TextureCaps); x(c.TextureFilterCaps);
  x(c.CubeTextureFilterCaps); x(c.VolumeTextureFilterCaps); x(c.TextureAddressCaps);
  x(c.VolumeTextureAddressCaps); x(c.LineCaps); x(c.MaxTextureWidth); x(c.MaxTextureHeight);
  x(c.MaxVolumeExtent); x(c.MaxTextureRepeat); x(c.MaxTextureAspectRatio); x(c.MaxAnisotropy);
  f(c.MaxVertexW); f(c.GuardBandLeft); f(c.GuardBandTop); f(c.GuardBandRight); f(c.GuardBandBottom);
  f(c.ExtentsAdjust); x(c.StencilCaps); x(c.FVFCaps); x(c.TextureOpCaps); x(c.MaxTextureBlendStages);
  x(c.MaxSimultaneousTextures); x(c.VertexProcessingCaps); x(c.MaxActiveLights); x(c.MaxUserClipPlanes);
  x(c.MaxVertexBlendMatrices); x(c.MaxVertexBlendMatrixIndex); f(c.MaxPointSize); x(c.MaxPrimitiveCount);
  x(c.MaxVertexIndex); x(c.MaxStreams); x(c.MaxStreamStride); x(c.VertexShaderVersion);
  x(c.MaxVertexShaderConst); x(c.PixelShaderVersion); f(c.PixelShader1xMaxValue); x(c.DevCaps2);
  f(c.MaxNpatchTessellationLevel); x(c.Reserved5); u(c.MasterAdapterOrdinal); u(c.AdapterOrdinalInGroup);
  u(c.NumberOfAdaptersInGroup); x(c.DeclTypes); x(c.NumSimultaneousRTs); x(c.StretchRectFilterCaps);
  x(c.VS20Caps.Caps); i(c.VS20Caps.DynamicFlowControlDepth); i(c.VS20Caps.NumTemps);
  i(c.VS20Caps.StaticFlowControlDepth); x(c.PS20Caps.Caps); i(c.PS20Caps.DynamicFlowControlDepth);
  i(c.PS20Caps.NumTemps); i(c.PS20Caps.StaticFlowControlDepth); x(c.VertexTextureFilterCaps);
  x(c.MaxVShaderInstructionsExecuted); x(c.MaxPShaderInstructionsExecuted);
  x(c.MaxVertexShader30InstructionSlots); x(c.MaxPixelShader30InstructionSlots);
  return v;
}

void WriteCapsDump(cReportText& out, const D3DCAPS9& caps) {
  const std::vector<std::string> values = CapsValues(caps);
  for (size_t n = 0; n < values.size(); ++n) {
    if (n > 0 && n % 8 == 0) out.Add("\n\t");
    out.Add(values[n] + " ");
  }
  out.Add("\n");
}

const char* FormatCheckSymbol(HRESULT hr) {
  if (SUCCEEDED(hr)) return "○ ";
  if (hr == D3DERR_NOTAVAILABLE) return "× ";
  if (hr == D3DERR_INVALIDCALL) return "？ ";
  return "－ ";
}

void WriteFormatTable(cReportText& out, UINT nAdapter, D3DDEVTYPE devType, D3DFORMAT fmt) {
  struct Usage {
    const char* lpszSurface;
    const char* lpszTexture;
    DWORD dwUsage;
  };
  static const Usage kUsages[] = {
      {"AU-SU", "AU-TE", 0x400}, {"DE-SU", "DE-TE", 0x2},   {"DM-SU", "DM-TE", 0x4000}, {"DO-SU", "DO-TE", 0x20},
      {"DY-SU", "DY-TE", 0x200}, {"NP-SU", "NP-TE", 0x100}, {"PO-SU", "PO-TE", 0x40},   {"RT-SU", "RT-TE", 0x80},
      {"RE-SU", "RE-TE", 0x1},   {"SO-SU", "SO-TE", 0x10},  {"WR-SU", "WR-TE", 0x8},
  };
  for (const Usage& u : kUsages) {
    const HRESULT surface = g_lpD3D->CheckDeviceFormat(nAdapter, devType, fmt, u.dwUsage, D3DRTYPE_SURFACE, fmt);
    const HRESULT texture = g_lpD3D->CheckDeviceFormat(nAdapter, devType, fmt, u.dwUsage, D3DRTYPE_TEXTURE, fmt);
    out.Add(std::string(u.lpszSurface) + FormatCheckSymbol(surface) + u.lpszTexture + FormatCheckSymbol(texture) + "\n");
  }
}

DxDiagSnapshot ReadDxDiag() {
  DxDiagSnapshot snap;
  cDxDiag diag;
  if (IDxDiagContainer* system = diag.Child(L"DxDiag_SystemInfo")) {
    snap.bSystemInfo = 1;
    snap.strDirectXVersion = GetTextProp(system, L"szDirectXVersionLongEnglish");
    system->Release();
  }
  IDxDiagContainer* devices = diag.Child(L"DxDiag_DisplayDevices");
  if (!devices) return snap;
  snap.bDisplayDevices = 1;
  DWORD count = 0;
  devices->GetNumberOfChildContainers(&count);
  for (DWORD i = 0; i < count; ++i) {
    DxDiagDevice d;
    wchar_t name[32];
    IDxDiagContainer* device = nullptr;
    if (SUCCEEDED(devices->EnumChildContainerNames(i, name, 32)) &&
        SUCCEEDED(devices->GetChildContainer(name, &device)) && device) {
      char narrow[64] = {};
      WideCharToMultiByte(CP_ACP, 0, name, -1, narrow, sizeof(narrow) - 1, nullptr, nullptr);
      d.bRead = 1;
      d.strName = narrow;
      d.strChipType = GetTextProp(device, L"szChipType");
      d.strDisplayMemory = GetTextProp(device, L"szDisplayMemoryEnglish");
      d.strDDIVersion = GetTextProp(device, L"szDDIVersionEnglish");
      d.bDDAcceleration = GetBoolProp(device, L"bDDAccelerationEnabled");
      d.b3DAcceleration = GetBoolProp(device, L"b3DAccelerationEnabled");
      d.bAGP = GetBoolProp(device, L"bAGPEnabled");
      device->Release();
    }
    snap.Devices.push_back(d);
  }
  devices->Release();
  return snap;
}

// What the report and the drawing layer's start take from the provider: read
// once, or what an earlier start on the same driver kept.
struct DxDiagOnce {
  std::once_flag Once;
  DxDiagSnapshot Snapshot;
};
DxDiagOnce& DxDiagState() {
  static DxDiagOnce s;
  return s;
}
// Started early on a thread of its own by PrefetchDxDiag; a caller that comes
// first reads it itself, a later one waits for the reader.
const DxDiagSnapshot& DxDiag() {
  DxDiagOnce& d = DxDiagState();
  std::call_once(d.Once, [&d] { d.Snapshot = ReadDxDiag(); });
  return d.Snapshot;
}
// Does nothing once the provider has been read.
void UseKeptDxDiag(DxDiagSnapshot&& kept) {
  DxDiagOnce& d = DxDiagState();
  std::call_once(d.Once, [&] { d.Snapshot = std::move(kept); });
}

void WriteDeviceLines(cReportText& out, const DxDiagDevice& device, UINT nAdapter, int bDetailed) {
  auto textLine = [&](const char* label, const std::string& text) {
    if (!text.empty()) out.Add(std::string(label) + " : " + text + "\n");
  };
  textLine("Destination", device.strChipType);
  textLine("VRAM", device.strDisplayMemory);
  D3DDEVTYPE devType = g_lpDTCon ? g_lpDTCon->DevType : D3DDEVTYPE_HAL;
  if (g_lpD3D) {
    D3DADAPTER_IDENTIFIER9 id = {};
    if (SUCCEEDED(g_lpD3D->GetAdapterIdentifier(nAdapter, 0, &id))) {
      const DWORD hi = static_cast<DWORD>(id.DriverVersion.HighPart), lo = id.DriverVersion.LowPart;
      out.AddF("Driver : %s %1d.%02d.%04d.%04d\n", id.Driver, HIWORD(hi), LOWORD(hi), HIWORD(lo), LOWORD(lo));
    }
  }
  textLine("DDI", device.strDDIVersion);
  D3DCAPS9 caps = {};
  const bool haveCaps = g_lpD3D && SUCCEEDED(g_lpD3D->GetDeviceCaps(nAdapter, devType, &caps));
  if (haveCaps) {
    out.AddF("TextureMaxSize : (%lu,%lu)\n", caps.MaxTextureWidth, caps.MaxTextureHeight);
    out.AddF("TextureMaxBlend : (%lu,%lu)\n", caps.MaxTextureBlendStages, caps.MaxSimultaneousTextures);
    if (bDetailed) WriteCapsDump(out, caps);
    if (caps.Caps3 & 0x20) out.Add("D3DCAPS3_ALPHA_FULLSCREEN_FLIP_OR_DISCARD\n");
    if (caps.TextureCaps & 0x2) out.Add("D3DPTEXTURECAPS_POW2\n");
    if (caps.TextureCaps & 0x20) out.Add("D3DPTEXTURECAPS_SQUAREONLY\n");
    if (caps.Caps2 & 0x20000000) out.Add("D3DCAPS2_DYNAMICTEXTURES\n");
  }
  // The format checks ask about the adapter the back end draws on, whichever
  // display device this block describes.
  if (bDetailed && g_lpD3D && g_lpDTCon)
    WriteFormatTable(out, g_lpDTCon->nAdapter, g_lpDTCon->DevType, g_lpDTCon->fmtDisplay);
  auto boolLine = [&](const char* label, int value) {
    if (value >= 0) out.Add(std::string(label) + " : " + (value ? "○" : "×") + "\n");
  };
  boolLine("DirectDraw", device.bDDAcceleration);
  boolLine("Direct3D", device.b3DAcceleration);
  boolLine("AGP", device.bAGP);
}

struct VersionName {
  DWORD dwPlatform, dwMajor, dwMinor;
  const char* lpszName;
};
// Minor version 0xFFFFFFFF: any minor of that major.
const VersionName kVersionNames[] = {
    {1, 4, 0, "Windows 95"},        {1, 4, 10, "Windows 98"},   {1, 4, 90, "Windows Me"},
    {2, 3, 0xFFFFFFFF, "Windows NT 3.51"}, {2, 4, 0xFFFFFFFF, "Windows NT 4.0"},
    {2, 5, 0, "Windows 2000"},      {2, 5, 1, "Windows XP"},    {2, 5, 2, "Windows XP Professional x64 Edition ?"},
    {2, 6, 0, "Windows Vista"},     {2, 6, 1, "Windows 7"},
};

int ReadDDIVersion() { return SnapshotDDIVersion(DxDiag()); }

}  // namespace

int GetDDIVersion() {
  // The diagnostic provider is slow to start and the driver does not change
  // while the program runs: ask it once.
  static const int s_nVersion = ReadDDIVersion();
  return s_nVersion;
}

void PrefetchDxDiag() {
  std::thread([] { DxDiag(); }).detach();
}

namespace {

std::string& KeptDisplayFile() {
  static std::string s_strPath;
  return s_strPath;
}

// Everything the system tells of adapter 0's driver, and the system's own
// version: another driver, another version of it or an updated system is
// another name, and the provider is asked again.
std::string KeptDisplayName(const D3DADAPTER_IDENTIFIER9& id) {
  const DWORD hi = static_cast<DWORD>(id.DriverVersion.HighPart), lo = id.DriverVersion.LowPart;
  const OSVERSIONINFOA os = SystemVersionInfo();
  return FormatText("%.200s|%.200s|%u.%u.%u.%u|%04lX-%04lX-%08lX-%lu|%lu.%lu.%lu %.64s", id.Description, id.Driver,
                    HIWORD(hi), LOWORD(hi), HIWORD(lo), LOWORD(lo), id.VendorId, id.DeviceId, id.SubSysId,
                    id.Revision, os.dwMajorVersion, os.dwMinorVersion, os.dwBuildNumber, os.szCSDVersion);
}

// What a cut save of it left is settled quietly: the report says what was
// done, and a file that could not be read is only asked again.
bool ReadKeptDisplay(const std::string& name, DxDiagSnapshot* out) {
  return !KeptDisplayFile().empty() && ReadKeptDisplayFile(KeptDisplayFile().c_str(), name, out);
}

// Written beside the old file and moved over it, so that a start cut short
// leaves no half file; a file that cannot be written is only asked again.
void KeepDisplay(const std::string& name, const DxDiagSnapshot& snap) {
  if (KeptDisplayFile().empty()) return;
  SaveKeptDisplay(KeptDisplayFile().c_str(), name, snap);
}

}  // namespace

void SetKeptDisplayFile(const char* lpszPath) { KeptDisplayFile() = lpszPath ? lpszPath : ""; }

int HasKeptDisplay() {
  return !KeptDisplayFile().empty() && FileExists(KeptDisplayFile().c_str());
}

int DriverDDIVersion(IDirect3D9* lpD3D) {
  D3DADAPTER_IDENTIFIER9 id = {};
  if (!lpD3D || FAILED(lpD3D->GetAdapterIdentifier(0, 0, &id))) return GetDDIVersion();
  const std::string name = KeptDisplayName(id);
  DxDiagSnapshot kept;
  if (ReadKeptDisplay(name, &kept)) {
    const int ddi = SnapshotDDIVersion(kept);
    UseKeptDxDiag(std::move(kept));
    return ddi;
  }
  const int ddi = GetDDIVersion();
  // A provider that could not answer this time is asked again next time.
  const DxDiagSnapshot& read = DxDiag();
  if (read.bSystemInfo && read.bDisplayDevices && !read.Devices.empty()) KeepDisplay(name, read);
  return ddi;
}

void GetWindowsVersionName(char* lpszText, int* lpnMajor, int* lpnMinor) {
  const OSVERSIONINFOA info = SystemVersionInfo();
  const char* name = "";
  int major = static_cast<int>(info.dwMajorVersion), minor = static_cast<int>(info.dwMinorVersion);
  if (info.dwPlatformId == 0) {
    name = "Windows 3.1";
    major = 1;
    minor = 0;
  } else if (info.dwPlatformId == 1 || info.dwPlatformId == 2) {
    for (const VersionName& v : kVersionNames) {
      if (v.dwPlatform != info.dwPlatformId || v.dwMajor != info.dwMajorVersion) continue;
      if (v.dwMinor != 0xFFFFFFFF && v.dwMinor != info.dwMinorVersion) continue;
      name = v.lpszName;
      break;
    }
    if (info.dwPlatformId == 1) major = 1;
  } else {
    major = 5;
    minor = 1;
  }
  if (lpnMajor) *lpnMajor = major;
  if (lpnMinor) *lpnMinor = minor;
  if (lpszText)
    snprintf(lpszText, 256, "%s %s PID %lu Build %lu", name, info.szCSDVersion, info.dwPlatformId, info.dwBuildNumber);
}

int IsWindowsVersionOrLater(int nMajor, int nMinor) {
  int major = 0, minor = 0;
  GetWindowsVersionName(nullptr, &major, &minor);
  return major > nMajor || (major == nMajor && minor >= nMinor) ? 1 : 0;
}

namespace {

// Everything of the processor's description but its clock.
void ReadCpuIds(CPUINFO* lpInfo) {
  memset(lpInfo, 0, sizeof(*lpInfo));
  unsigned a = 0, b = 0, c = 0, d = 0;
  if (__get_cpuid(0, &a, &b, &c, &d) && a > 0) {
    memcpy(lpInfo->szVendor, &b, 4);
    memcpy(lpInfo->szVendor + 4, &d, 4);
    memcpy(lpInfo->szVendor + 8, &c, 4);
    if (__get_cpuid(1, &a, &b, &c, &d)) {
      lpInfo->bMMX = (d >> 23) & 1;
      lpInfo->bSSE = (d >> 25) & 1;
      lpInfo->bSSE2 = (d >> 26) & 1;
    }
    const unsigned maxExt = __get_cpuid_max(0x80000000, nullptr);
    if (maxExt >= 0x80000001 && __get_cpuid(0x80000001, &a, &b, &c, &d)) {
      lpInfo->b3DNow = (d >> 31) & 1;
      lpInfo->b3DNowEx = (d >> 30) & 1;
    }
    if (maxExt >= 0x80000004) {
      unsigned regs[12];
      for (unsigned leaf = 0; leaf < 3; ++leaf)
        __get_cpuid(0x80000002 + leaf, &regs[leaf * 4], &regs[leaf * 4 + 1], &regs[leaf * 4 + 2], &regs[leaf * 4 + 3]);
      memcpy(lpInfo->szBrand, regs, 48);
      lpInfo->szBrand[48] = 0;
    }
  }
}

}  // namespace

void GetCpuInfo(CPUINFO* lpInfo) {
  ReadCpuIds(lpInfo);
  lpInfo->dClock = MeasureCpuClock();
}

double MeasureCpuClock() {
  LARGE_INTEGER freq, t0, t1, t2;
  QueryPerformanceFrequency(&freq);
  QueryPerformanceCounter(&t0);
  QueryPerformanceCounter(&t1);
  const unsigned long long tsc0 = __rdtsc();
  const DWORD start = GetTickCount();
  while (GetTickCount() - start < 1000) {
  }
  QueryPerformanceCounter(&t2);
  const unsigned long long tsc1 = __rdtsc();
  // Subtracting one counter read's cost.
  const double ticks = static_cast<double>((t2.QuadPart - t1.QuadPart) - (t1.QuadPart - t0.QuadPart));
  if (ticks <= 0 || freq.QuadPart == 0) return 0.0;
  return static_cast<double>(tsc1 - tsc0) / (ticks / static_cast<double>(freq.QuadPart));
}

int GetDiskFreeBytes(const char* lpszDirectory) {
  typedef BOOL(WINAPI * GetDiskFreeSpaceExFn)(LPCSTR, PULARGE_INTEGER, PULARGE_INTEGER, PULARGE_INTEGER);
  HMODULE kernel = GetModuleHandleA("kernel32.dll");
  auto fn = kernel ? reinterpret_cast<GetDiskFreeSpaceExFn>(
                         reinterpret_cast<void*>(GetProcAddress(kernel, "GetDiskFreeSpaceExA")))
                   : nullptr;
  if (!fn) return 0;
  ULARGE_INTEGER available, total, free;
  if (!fn(lpszDirectory, &available, &total, &free)) return 0;
  return available.QuadPart > 0x7FFFFFFFull ? 0x7FFFFFFF : static_cast<int>(available.QuadPart);
}

namespace {

// The machine description as ReportSystemInfo found it, waiting for its clock.
struct SystemLines {
  std::string strOs;
  CPUINFO Cpu = {};
  MEMORYSTATUS Mem = {};
  int nDisk = 0;
  // Who fills the report's place: 0 nobody yet, 1 the measuring thread, 2 the
  // program's end; and whether it is done.
  std::atomic<int> nClaim{0};
  std::atomic<int> bFilled{0};
};
SystemLines& Lines() {
  static SystemLines s;
  return s;
}

std::string SystemText(const SystemLines& l, double dClock) {
  cReportText out;
  out.AddF("OS : %s\n", l.strOs.c_str());
  out.AddF("CPU : %s %s %d\n", l.Cpu.szVendor, l.Cpu.szBrand, static_cast<int>(dClock * 1e-6));
  out.AddF("Mem Total : %.3fMB\n", l.Mem.dwTotalPhys * kMB);
  out.AddF("Mem Free : %3.fMB\n", l.Mem.dwAvailPhys * kMB);
  out.AddF("Vir Total : %.3fMB\n", l.Mem.dwTotalVirtual * kMB);
  out.AddF("Vir Free : %3.fMB\n", l.Mem.dwAvailVirtual * kMB);
  out.AddF("HD Free : %3.fMB\n", l.nDisk * kMB);
  return out.Get();
}

void FillSystemLines(int nClaimant) {
  SystemLines& l = Lines();
  int open = 0;
  if (!l.nClaim.compare_exchange_strong(open, nClaimant)) return;
  FillReportPlace(SystemText(l, l.Cpu.dClock));
  l.bFilled = 1;
}

// A program that ends within the second of measuring measures on its own
// thread: the measuring thread cannot be waited for once the program ends.
void FinishSystemLinesAtExit() {
  SystemLines& l = Lines();
  if (l.nClaim == 0) {
    const double clock = MeasureCpuClock();
    int open = 0;
    if (l.nClaim.compare_exchange_strong(open, 2)) {
      FillReportPlace(SystemText(l, clock));
      l.bFilled = 1;
      return;
    }
  }
  // The thread is writing it: a moment for that, never a hang. Waiting
  // longer wins nothing: a program that ends early finds the thread held
  // until it is gone, and a fill cut off loses none of the report's other
  // lines.
  for (int i = 0; i < 200 && !l.bFilled; ++i) Sleep(5);
}

}  // namespace

int ReportSystemInfo() {
  if (!AppendReportText("")) return 0;
  // The clock takes a second of measuring: the lines wait for it in their
  // place of the report while the program goes on starting. (Holding waits
  // for an earlier call's place, so its thread is done with the lines.)
  HoldReportPlace();
  SystemLines& l = Lines();
  char os[256] = {};
  GetWindowsVersionName(os, nullptr, nullptr);
  l.strOs = os;
  ReadCpuIds(&l.Cpu);
  GetMemoryStatus(&l.Mem);
  l.nDisk = GetDiskFreeBytes(nullptr);
  l.nClaim = 0;
  l.bFilled = 0;
  static const int s_bAtExit = std::atexit(FinishSystemLinesAtExit);
  (void)s_bAtExit;
  std::thread([] {
    Lines().Cpu.dClock = MeasureCpuClock();
    FillSystemLines(1);
  }).detach();
  return 1;
}

void GetMemoryStatus(MEMORYSTATUS* lpStatus) {
  if (!lpStatus) return;
  lpStatus->dwLength = sizeof(*lpStatus);
  GlobalMemoryStatus(lpStatus);
}

void GetVideoMemoryMB(int* lpnFree, int* lpnTotal) {
  *lpnFree = *lpnTotal = 0;
  if (!g_lpDD) return;
  DDSCAPS2 caps = {};
  caps.dwCaps = DDSCAPS_VIDEOMEMORY;
  DWORD total = 0, free = 0;
  if (FAILED(g_lpDD->GetAvailableVidMem(&caps, &total, &free))) return;
  *lpnTotal = static_cast<int>(total * kMB);
  *lpnFree = static_cast<int>(free * kMB);
}

namespace {

void AddDxDiagLines(cReportText& out, int bDetailed) {
  const DxDiagSnapshot& diag = DxDiag();
  if (diag.bSystemInfo && !diag.strDirectXVersion.empty()) out.Add(diag.strDirectXVersion + "\n");
  if (g_lpDevice) out.AddF("TextureMem : %uMB\n", g_lpDevice->GetAvailableTextureMem() / 1048576);
  if (!diag.bDisplayDevices) return;
  for (size_t i = 0; i < diag.Devices.size(); ++i) {
    out.AddF("---デバイス%lu\n", static_cast<unsigned long>(i));
    if (!diag.Devices[i].bRead) continue;
    WriteDeviceLines(out, diag.Devices[i], static_cast<UINT>(i), bDetailed);
  }
}

}  // namespace

int ReportDisplayInfo(int bDetailed) {
  cReportText out;
  out.Add(g_nWindowMode == 1 ? "Mode : Window\n" : "Mode : Fullscreen\n");
  out.AddF("Bpp : %d\n", g_nBpp);
  if (g_lpDD) {
    DDSCAPS2 caps = {};
    caps.dwCaps = DDSCAPS_VIDEOMEMORY;
    DWORD total = 0, free = 0;
    g_lpDD->GetAvailableVidMem(&caps, &total, &free);
    out.AddF("VRAM Total : %.3fMB\n", total * kMB);
    out.AddF("VRAM Free : %.3fMB\n", free * kMB);
    DWORD rate = 0;
    g_lpDD->GetMonitorFrequency(&rate);
    out.AddF("RR : %lu\n", rate);
  }
  if (g_lpD3D) AddDxDiagLines(out, bDetailed);
  return AppendReportText(out.Get());
}

void ReportDxDiag(FILE* fp, int bDetailed) {
  if (!fp) return;
  cReportText out;
  AddDxDiagLines(out, bDetailed);
  fputs(out.Get().c_str(), fp);
}
