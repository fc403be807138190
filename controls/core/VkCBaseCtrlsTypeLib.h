/*
 * Declares the control library's public enumerations, each with a fixed qint32 underlying type,
 * next to an empty class that groups them for publishing.
 */
#pragma once

#include <QtGlobal>

// The public enumerations of the control library. The class has no members;
// it exists so that the enumerations are published together.
class VkCBaseCtrlsTypeLib {
};

enum vktButBehavior : qint32 { vktButton = 0, vktToggle = 1 };
// Selected is -1 (all bits set), not 1, and unselected is 0.
enum vktToggleValue : qint32 { vktToggleUnselected = 0, vktToggleSelected = -1 };
enum vktCmdBorderStyle : qint32 { vktBSNone = 0, vktBSSolid = 1 };
enum vktAppearance : qint32 { vktApFlat = 0, vktAp3d = 1 };
enum vktPBDirection : qint32 {
    vktPBLeftToRight = 0,
    vktPBRightToLeft = 1,
    vktPBBottomToTop = 2,
    vktPBTopToBottom = 3
};
enum vktTextAlignment : qint32 { vktTextAlignLeft = 0, vktTextAlignRight = 1, vktTextAlignCenter = 2 };
// Uses the same 0/1/2 pattern as the horizontal alignment: 1 is bottom and 2 is centre.
enum vktTextVerticalAlignment : qint32 {
    vktTextVAlignTop = 0,
    vktTextVAlignBottom = 1,
    vktTextVAlignCenter = 2
};
// Extends the text alignment's values 0 to 2 with two centred placements, at the bottom and at the
// top.
enum vktButTextAlignment : qint32 {
    vktButTextAlignLeft = 0,
    vktButTextAlignRight = 1,
    vktButTextAlignCenter = 2,
    vktButTextAlignCenterBottom = 3,
    vktButTextAlignCenterTop = 4
};
enum vktTextDataType : qint32 {
    vktTDText = 0,
    vktTDInteger = 1,
    vktTDDecimal = 2,
    vktTDDate = 3,
    vktTDHour = 4,
    vktTDDateHour = 5
};
enum vktTextForceCase : qint32 { vktTForceNone = 0, vktTForceUpperCase = 1, vktTForceLowerCase = 2 };
// The order differs from vktPBDirection: top-to-bottom is 1 here but 3 there, so values must not
// be carried across between the two.
enum vktSBDirection : qint32 {
    vktSBLeftToRight = 0,
    vktSBTopToBottom = 1,
    vktSBRightToLeft = 2,
    vktSBBottomtoTop = 3
};
enum vktProgressBarAnchor : qint32 {
    vktPAnchorCenter = 0,
    vktPAnchorScaleMax = 1,
    vktPAnchorScaleMin = 2,
    vktPAnchorAboveLevel = 3,
    vktPAnchorBelowLevel = 4
};
enum vktSortOrder : qint32 { vktSortNone = 0, vktSortAtoZ = 1, vktSortZtoA = 2 };
enum vktELTagsPosition : qint32 { vktTagPosLeft = 0, vktTagPosRight = 1 };
enum vktEditListMultiSelect : qint32 { vktMSNo = 0, vktMSYes = 1 };
