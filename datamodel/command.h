#pragma once
// cEdCommand: one step of behaviour, in a flow (variant 0, the kinds of
// CommandKindTable) or among the effects of an item (variant 1, the kinds of
// ItemCommandKindTable). Movement, shot and condition parameters hang off the
// command through shared pointers and are deep-copied with it.
#include <cstdint>
#include <memory>
#include <string>

#include "datamodel/command_kinds.h"
#include "datamodel/cond.h"
#include "datamodel/db_refs.h"
#include "datamodel/move.h"
#include "datamodel/shot.h"
#include "foundation/record.h"

class cEdFlow;

class cEdCommand : public cSerialRecord {
 public:
  int8_t m_Variant = 0;  // 0 flow command, 1 item effect
  int8_t m_Kind = 0;
  cCheckedVector<int32_t> m_Params;
  std::string m_Text;  // message text or code
  std::shared_ptr<cEdMove> m_Move;
  std::shared_ptr<cEdShot> m_Shot;
  int16_t m_Time = 0;  // 1/10 s
  int16_t m_TimePerClone = 0;
  int8_t m_Parallel = 0;
  int16_t m_Sound = 0;
  int8_t m_NoSoundOffScreen = 1;
  int16_t m_Anime = 0;
  std::shared_ptr<cCondList> m_CondList;
  cCheckedVector<cEdFlow> m_Flows;  // item effect "フローの変更" only

  cEdCommand();
  cEdCommand(const cEdCommand& src);
  cEdCommand& operator=(const cEdCommand& src);
  ~cEdCommand() override;

  void RegisterFields(uint32_t version) override;
  void SetDefault();
  void Load(FILE* fp) override;
  void Save(FILE* fp) override;
  void Validate();
  void ValidatePaletteRefs();

  bool operator==(const cEdCommand& o) const;
  bool operator!=(const cEdCommand& o) const { return !(*this == o); }

  cEdMove* GetMove() const { return m_Move.get(); }
  cEdShot* GetShot() const { return m_Shot.get(); }
  cCondList* GetCondList() const { return m_CondList.get(); }
  int NewEdMove();
  int NewEdShot();
  int NewCondList();

  // The kind's entry in the table of its variant; a kind outside the table
  // reads as kind 0 (no command).
  const CommandKindDesc& KindDesc() const;
  // The flow kind this command does: the kind itself for a flow command, the
  // item kind + 15 for an item effect of kind 2 and above, 0 otherwise.
  int FlowKind() const;

  // The conversions of files older than the current version; `version` is the
  // file's data version.
  void Convert(uint32_t version);

 private:
  int32_t& P(int index);
};

// The flows of "フローの変更" are complete wherever commands are used.
#include "datamodel/flow.h"
