// The names of the tools and of their variants: every value of ToolKind
// (model/tool_settings.h), under which each tool object registers, and the
// rows of the tools' lists in the general palette that ToolSubMode takes.
// The values are the program's own and never change: they are compared
// across the view, the palettes and the tools.
#pragma once

// ToolKind: the kind of each tool object. No tool has kind 8 or 21; the
// palettes and the tool bar count 8 to the general palette's group.
enum ToolKindName : int {
    kToolKindSelect = 0,
    kToolKindRoom = 1,
    kToolKindPillar = 2,
    kToolKindFitting = 3,
    kToolKindStairs = 4,
    kToolKindEquipment = 5,
    kToolKindParts = 6,  // parts placement
    kToolKindDelete = 7,
    kToolKindGeneralGroup = 8,  // no tool: the lowest kind of the general palette's group
    // The twelve tools of the general palette, kToolKindPoint + the palette's
    // tool index.
    kToolKindPoint = 9,
    kToolKindLine = 10,
    kToolKindCurve = 11,
    kToolKindCircle = 12,      // circle and arc
    kToolKindBox = 13,         // box and polygon
    kToolKindText = 14,
    kToolKindDimension = 15,
    kToolKindExpansion = 16,   // extend, cut and join
    kToolKindCorner = 17,
    kToolKindMove = 18,        // move and copy
    kToolKindHatch = 19,       // hatch and fill
    kToolKindImage = 20,
    kToolKindWall = 22,
};

// The tool kind of the general palette's tool `index` (0..11), and back.
constexpr int GeneralToolKind(int index) { return kToolKindPoint + index; }
constexpr int GeneralToolIndexOfKind(int kind) { return kind - kToolKindPoint; }
// Whether a kind is one of the general palette's twelve tools.
constexpr bool IsGeneralToolKind(int kind) { return kind >= kToolKindPoint && kind <= kToolKindImage; }
// Whether a kind belongs to the general palette's group (8 with the twelve).
constexpr bool InGeneralToolGroup(int kind) { return kind >= kToolKindGeneralGroup && kind <= kToolKindImage; }

// ToolSubMode of each tool of the general palette: the row of its list.
// The first row of every list, and the one variant of the tools outside the
// general palette.
inline constexpr int kFirstToolRow = 0;
enum PointToolRow : int {
    kPointRowFree = 0,            // 任意点
    kPointRowCoordinates = 1,     // 座標入力
    kPointRowIntersection = 2,    // 交点
    kPointRowAlongLine = 3,       // 移動点
    kPointRowCharacteristic = 4,  // 構成点
};
enum LineToolRow : int {
    kLineRowLine = 0,                // 直線
    kLineRowHorizontal = 1,          // 水平線
    kLineRowVertical = 2,            // 垂直線
    kLineRowParallel = 3,            // 平行線
    kLineRowAngle = 4,               // 角度指定
    kLineRowPolyline = 5,            // 折れ線
    kLineRowHorizontalVertical = 6,  // 水平垂直
    kLineRowWidth = 7,               // 幅付き線
    kLineRowTangent = 8,             // 接線
};
enum CurveToolRow : int {
    kCurveRowSpline = 0,    // ベジェ曲線
    kCurveRowArcChain = 1,  // 連続円弧
    kCurveRowFreehand = 2,  // 自由曲線
};
enum CircleToolRow : int {
    kCircleRowRadius = 0,          // 円(半径)
    kCircleRowDiameter = 1,        // 円(直径)
    kCircleRowThreePoints = 2,     // ３点円
    kCircleRowArcRadius = 3,       // 円弧(半径)
    kCircleRowArcDiameter = 4,     // 円弧(直径)
    kCircleRowArcThreePoints = 5,  // ３点円弧
};
enum BoxToolRow : int {
    kBoxRowBox = 0,            // ボックス
    kBoxRowParallelogram = 1,  // 平行四辺形
    kBoxRowPolygon = 2,        // 多角形
};
enum TextToolRow : int {
    kTextRowText = 0,    // 任意文字
    kTextRowLeader = 1,  // 指示線付き
};
enum DimensionToolRow : int {
    kDimensionRowDistance = 0,    // 距離寸法
    kDimensionRowHorizontal = 1,  // 水平寸法
    kDimensionRowVertical = 2,    // 垂直寸法
    kDimensionRowPerimeter = 3,   // 円周
    kDimensionRowRadius = 4,      // 半径
    kDimensionRowDiameter = 5,    // 直径
    kDimensionRowAngle = 6,       // 角度
    kDimensionRowArea = 7,        // 面積
};
enum ExpansionToolRow : int {
    kExpansionRowStretch = 0,          // 伸縮
    kExpansionRowStretchToLine = 1,    // 基準線伸縮
    kExpansionRowCut = 2,              // カット
    kExpansionRowCutBetweenLines = 3,  // ２線間カット
    kExpansionRowJoin = 4,             // 接合
};
enum CornerToolRow : int {
    kCornerRowCorner = 0,  // コーナー
};
enum MoveToolRow : int {
    kMoveRowMove = 0,                // 移動
    kMoveRowCopy = 1,                // 複写
    kMoveRowFlipHorizontalMove = 2,  // 水平反転移動 (mirrored in a vertical axis)
    kMoveRowFlipHorizontalCopy = 3,  // 水平反転複写
    kMoveRowFlipVerticalMove = 4,    // 垂直反転移動 (mirrored in a horizontal axis)
    kMoveRowFlipVerticalCopy = 5,    // 垂直反転複写
};
enum HatchToolRow : int {
    kHatchRowHatch = 0,  // ハッチング
    kHatchRowFill = 1,   // 塗りつぶし
};
enum ImageToolRow : int {
    kImageRowImage = 0,      // 画像貼り付け
    kImageRowWorkImage = 1,  // ワーク画像: a start prompt of its own, no row of the palette's list
};

// ToolSettings::roomMode: how the room tool takes a room.
enum RoomToolMode : int {
    kRoomModeRect = 0,   // by two opposite corners
    kRoomModeLines = 1,  // by lines
};

// The select tool's mode (CSelectTool::mode).
enum SelectToolMode : int {
    kSelectModeNone = 0,      // nothing selected
    kSelectModeShown = 1,     // a selection is shown
    kSelectModeDragging = 2,  // a grip or the selection is being dragged
};
