// The handler of every command kind. Kinds without a handler only occupy
// their time: none (0), "ウエイト" (1) and "ループ" (39), whose repetition is
// laid out when the flow is built.
#include "game/objects/cmd_handlers.h"

CmdHandler CmdHandlerTable[kCmdKindCount] = {
    nullptr,              // 0
    nullptr,              // 1 ウエイト
    CmdStraightMove,      // 2 直線移動
    CmdGroundTurnBack,    // 3 地上折り返し移動
    CmdCircleMove,        // 4 円移動
    CmdRushMove,          // 5 突撃移動
    CmdHomingMove,        // 6 誘導移動
    CmdScreenReturnMove,  // 7 画面外回避移動
    CmdStopMove,          // 8 移動の無効化
    CmdFacing,            // 9 向き変更
    CmdJump,              // 10 ジャンプ
    CmdShot,              // 11 ショット
    CmdSword,             // 12 ソード
    CmdBlockSummon,       // 13 ブロック召喚
    CmdCharaSummon,       // 14 キャラ召喚
    CmdItemSummon,        // 15 アイテム召喚
    CmdFlowOperation,     // 16 フローの操作
    CmdStageClear,        // 17 ステージクリア
    CmdGameWait,          // 18 ゲームウエイト
    CmdMessage,           // 19 メッセージ
    CmdWarp,              // 20 ワープ
    CmdSetTarget,         // 21 ターゲットの設定
    CmdStatusOperation,   // 22 ステータスの操作
    CmdStatusOperation2,  // 23 ステータスの操作2
    CmdVanish,            // 24 消滅
    CmdItemGet,           // 25 アイテムの取得
    CmdGraphic,           // 26 グラフィックの変更
    CmdAnimeSet,          // 27 基本アニメセットの変更
    CmdAnimeRun,          // 28 アニメの実行
    CmdEffect,            // 29 エフェクトの実行
    CmdCharaEffect,       // 30 キャラエフェクトの実行
    CmdScrEffect,         // 31 画面エフェクトの実行
    CmdPicture,           // 32 ピクチャーの表示
    CmdScreenColour,      // 33 画面の色を変更
    CmdBackground,        // 34 背景の変更
    CmdSound,             // 35 効果音の再生
    CmdBgm,               // 36 BGMの再生
    CmdCode,              // 37 コードの実行
    CmdArrange,           // 38 アレンジ
    nullptr,              // 39 ループ
};
