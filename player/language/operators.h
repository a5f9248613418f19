// The operator and function table of the expression compiler: one row per
// code with its spellings, priority and number of arguments.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace orb {

enum OpCode : uint8_t {
    kOpOperand = 1, // an operand in the compiled program (no row)
    kOpBottom = 2,  // bottom marker of the operator stack
    kOpOpen = 3,    // "("
    kOpNegate = 4,  // unary "-"
    kOpNo = 5,
    kOpObj = 6,
    kOpEnd = 7, // end of the expression (the character of code 0)
    kOpComma = 8,
    kOpClose = 9,
    kOpMultiply = 10,
    kOpDivide = 11,
    kOpAdd = 12,
    kOpSubtract = 13,
    kOpNotEqual = 14,
    kOpLessEqual = 15,
    kOpGreaterEqual = 16,
    kOpEqual = 17,
    kOpLess = 18,
    kOpGreater = 19,
    kOpAnd = 20,
    kOpOr = 21,
    kOpJoin = 22,
    kOpMin = 24,
    kOpMax,
    kOpRand,
    kOpIif,
    kOpRgb,
    kOpLen,
    kOpIsNum,
    kOpLCase,
    kOpUCase,
    kOpInput,
    kOpStr,
    kOpVal,
    kOpEval,
    kOpIsPlay,
    kOpDesc,
    kOpTrim,
    kOpStrComp,
    kOpMid,
    kOpArrPos,
    kOpInStr, // 43, the last row
};

inline constexpr int kOpCodes = kOpInStr + 1;

// The priority that stops reductions: brackets and the bottom marker.
inline constexpr int kPriorityBarrier = 255;

struct OperatorRow {
    std::string_view name;
    std::string_view alternative; // the name again when there is none
    int priority = 0;
    // Arguments a function takes (and brackets and the bottom marker: 1);
    // 0 for operators; -1 for the marks that end an argument.
    int arguments = 0;
};

using OperatorTable = std::array<OperatorRow, kOpCodes>;

// Built once, on first use.
const OperatorTable& BuildOperatorTable();

inline bool IsBinaryOperator(int code) {
    return code >= kOpMultiply && code <= kOpJoin;
}
inline bool IsFunction(int code) {
    return code >= kOpMin && code <= kOpInStr;
}

} // namespace orb
