#pragma once
// The machine description of the report log: OS, processor, memory and disk
// lines at start, display lines once the drawing layer has started, and the
// Direct3D part taken from the DirectX diagnostic provider.

#include <cstdio>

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

int ReportSystemInfo();
int ReportDisplayInfo(int bDetailed);
void ReportDxDiag(FILE* fp, int bDetailed);
void GetVideoMemoryMB(int* lpnFree, int* lpnTotal);
int GetDDIVersion();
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

// The leading decimal number of a DDI version text; 99999 when the text is
// missing, does not begin with a digit, or the number is 0.
int ParseDDIVersion(const char* lpszText);
