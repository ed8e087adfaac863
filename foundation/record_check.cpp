#include "foundation/record_check.h"

#include "foundation/record.h"

int RecordShapeMatches(FILE* fp, cSerialRecord& record, uint32_t version) {
  if (!fp) return 0;
  record.RegisterFields(version);
  int64_t bytes = 0;
  for (const FieldDesc& f : record.GetFieldList()) bytes += static_cast<int64_t>(f.Bytes());
  const int32_t fields = static_cast<int32_t>(record.GetFieldList().size());
  const int32_t strings = static_cast<int32_t>(record.GetStringList().size());
  const long start = ftell(fp);
  if (start < 0) return 0;
  int32_t n = -1, m = -1;
  int ok = ReadValue(fp, n) && n == fields && fseek(fp, static_cast<long>(bytes), SEEK_CUR) == 0 &&
           ReadValue(fp, m) && m == strings;
  fseek(fp, start, SEEK_SET);
  return ok ? 1 : 0;
}
