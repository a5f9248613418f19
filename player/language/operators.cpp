#include "player/language/operators.h"

namespace orb {
namespace {

struct Registration {
    OpCode code;
    std::string_view name;
    std::string_view alternative; // empty: the name itself
    int priority;
    int arguments;
};

// In code order. Operators are recognised in this order too, so the
// two-character comparisons come before "<", "=" and ">".
constexpr std::string_view kEndMarker("\0", 1);
constexpr Registration kRows[] = {
    {kOpBottom, "", "", 255, 1},
    {kOpOpen, "(", "", 255, 1},
    {kOpNegate, "-", "", 18, 0},
    {kOpNo, "no", "", 8, 0},
    {kOpObj, "obj", "", 8, 0},
    {kOpEnd, kEndMarker, "", 0, -1},
    {kOpComma, ",", "", 0, -1},
    {kOpClose, ")", "", 0, -1},
    {kOpMultiply, "*", "", 17, 0},
    {kOpDivide, "/", "", 17, 0},
    {kOpAdd, "+", "", 14, 0},
    {kOpSubtract, "-", "", 14, 0},
    {kOpNotEqual, "!", "<>", 10, 0},
    {kOpLessEqual, "<=", "=<", 10, 0},
    {kOpGreaterEqual, ">=", "=>", 10, 0},
    {kOpEqual, "=", "", 10, 0},
    {kOpLess, "<", "", 10, 0},
    {kOpGreater, ">", "", 10, 0},
    {kOpAnd, "and", "", 7, 0},
    {kOpOr, "or", "", 6, 0},
    {kOpJoin, "&", "", 4, 0},
    {kOpMin, "min", "$min", 30, 2},
    {kOpMax, "max", "$max", 30, 2},
    {kOpRand, "rand", "", 30, 2},
    {kOpIif, "iif", "$iif", 30, 3},
    {kOpRgb, "rgb", "", 30, 3},
    {kOpLen, "len", "", 30, 1},
    {kOpIsNum, "isnum", "", 30, 1},
    {kOpLCase, "lcase", "$lcase", 30, 1},
    {kOpUCase, "ucase", "$ucase", 30, 1},
    {kOpInput, "input", "$input", 30, 1},
    {kOpStr, "str", "$str", 30, 1},
    {kOpVal, "val", "", 30, 1},
    {kOpEval, "eval", "$eval", 30, 1},
    {kOpIsPlay, "isplay", "", 30, 1},
    {kOpDesc, "desc", "$desc", 30, 1},
    {kOpTrim, "trim", "$trim", 30, 1},
    {kOpStrComp, "strcomp", "", 30, 2},
    {kOpMid, "mid", "$mid", 30, 3},
    {kOpArrPos, "arrpos", "", 30, 3},
    {kOpInStr, "instr", "", 30, 3},
};

} // namespace

const OperatorTable& BuildOperatorTable() {
    static const OperatorTable table = [] {
        OperatorTable t{};
        for (const Registration& r : kRows) {
            t[r.code] = {r.name, r.alternative.empty() ? r.name : r.alternative, r.priority,
                         r.arguments};
        }
        return t;
    }();
    return table;
}

} // namespace orb
