#pragma once
// Option lists of the block, character and item records and of the commands.
// Each is closed by an empty string at which the editor's list fillers stop;
// the stored value is the index unless a list says otherwise.

// Number of entries before the closing empty string.
int OptionCount(const char* const* list);

// Blocks, characters and items.
extern const char* const InheritNames3[];
extern const char* const InheritNamesCommon[];
extern const char* const InheritNamesStage[];
extern const char* const InheritNamesNone[];
extern const char* const GraphicSourceNames[];
extern const char* const OffOnNames[];
extern const char* const MarkShowNames[];
extern const char* const BlockTypeNames[];
extern const char* const FactionNames[];  // position = value + 1
extern const char* const BlockActionNames[];
extern const char* const ItemSourceNames3[];
extern const char* const ItemSourceNamesCommon[];
extern const char* const OperatorNames[];
extern const char* const PlayerNoNames[];
extern const char* const FlyNames[];
extern const char* const InvincibleNames[];
extern const char* const InvincibleColorNames[];
extern const char* const GiantNames[];  // position = value - 1
extern const char* const GiantSizeNames[];
extern const char* const SightNames[];
extern const char* const BodyHitRangeNames[];
extern const char* const ActRangeNames[];
extern const char* const ActCombineNames[];
extern const char* const PickupTypeNames[];

// Commands.
extern const char* const FlowOpObjectNames[];
extern const char* const FlowOpNames[];
extern const char* const FlowOpScopeNames[];
extern const char* const SelfTargetNames[];
extern const char* const SelfTargetSysNames[];
extern const char* const HeroTargetNames[];
extern const char* const HeroTargetSysNames[];
extern const char* const StatusLeftKindNames[];
extern const char* const StatusRightKindNames[];
extern const char* const VarScopeNames[];
extern const char* const StatusCalcNames[];
extern const char* const OnOnlyNames[];
extern const char* const CharaStateNames[];
extern const char* const StageClearNames[];
extern const char* const ClearFacingNames[];
extern const char* const MessagePosNames[];
extern const char* const MessageTimeNames[];
extern const char* const TargetChoiceNames[];
extern const char* const TargetRangeNames[];
extern const char* const NoTargetNames[];
extern const char* const VanishObjectNames[];
extern const char* const VanishRangeNames[];
extern const char* const PaletteNames[];
extern const char* const CommonPaletteOnlyNames[];
extern const char* const EffectPosNames[];
extern const char* const EffectTimeNames[];
extern const char* const PlayModeNames[];
extern const char* const ShowHideNames[];
extern const char* const VarKindNames[];
extern const char* const ItemFlowOpNames[];
extern const char* const DeleteIdNames[];
