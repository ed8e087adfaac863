#pragma once
// Player files that a damaged copy must not half-overwrite (save slots,
// replays) look at a record's shape before they read it: a record of a known
// version has exactly the fields and strings that version registers.
#include <cstdint>
#include <cstdio>

class cSerialRecord;

// 1 when the record body at the read position has exactly the plain fields
// and strings that `record` registers for `version`, 0 when it has not; the
// read position is left where it was. -1 when the stream's position could
// not be asked or moved: the file layer counts that (StreamQueryFailures),
// so that the load fails as a read that failed, never as a damaged file.
int RecordShapeMatches(FILE* fp, cSerialRecord& record, uint32_t version);
