/*
 * Checks the body's two stored counts against the registered lists, seeking over the plain fields
 * between them, then returns to the start.
 */
#include "foundation/record_check.h"

#include "foundation/record.h"

int RecordShapeMatches(FILE* fp, cSerialRecord& record, uint32_t version) {
  if (!fp) return 0;
  record.RegisterFields(version);
  int64_t bytes = 0;
  for (const FieldDesc& f : record.GetFieldList()) bytes += static_cast<int64_t>(f.Bytes());
  const int32_t fields = static_cast<int32_t>(record.GetFieldList().size());
  const int32_t strings = static_cast<int32_t>(record.GetStringList().size());
  const int64_t start = StreamPosition(fp);
  if (start < 0) return -1;
  int32_t n = -1, m = -1;
  bool moved = true;
  // `bytes` is the skip to M only when N matches, so N is tested first.
  bool ok = ReadValue(fp, n) && n == fields && (moved = SeekStream(fp, bytes, SEEK_CUR)) && ReadValue(fp, m) &&
            m == strings;
  // A count cut off by the file's end still gives 0.
  if (!moved || !SeekStream(fp, start, SEEK_SET)) return -1;
  return ok ? 1 : 0;
}
