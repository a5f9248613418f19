// Errors of the script engine: numbered like the language the game's
// declarations are written in, with Russian descriptions. Compile errors
// carry the line they were found on.
#pragma once

#include <exception>
#include <string>

namespace orb::vbs {

enum Error : int {
    kInvalidCall = 5,
    kOverflow = 6,
    kOutOfMemory = 7,
    kSubscript = 9,
    kFixedArray = 10,
    kDivisionByZero = 11,
    kTypeMismatch = 13,
    kOutOfStack = 28,
    kSubNotDefined = 35,
    kObjectNotSet = 91,
    kInvalidUseOfNull = 94,
    kCannotCreateObject = 429,
    kObjectRequired = 424,
    kNoSuchMember = 438,
    kActionNotSupported = 445,
    kArgumentNotOptional = 449,
    kArgumentCount = 450,
    kNotACollection = 451,
    kKeyExists = 457,
    kUndefinedVariable = 500,
    kIllegalAssignment = 501,
    kClassNotDefined = 506,
    kTimeout = 1200, // the script ran longer than it is allowed to
    kSyntax = 1002,
    kExpectedColon = 1003,
    kExpectedParen = 1005,
    kExpectedCloseParen = 1006,
    kExpectedIdentifier = 1010,
    kExpectedEquals = 1011,
    kExpectedIf = 1012,
    kExpectedTo = 1013,
    kExpectedEnd = 1014,
    kExpectedFunction = 1015,
    kExpectedSub = 1016,
    kExpectedThen = 1017,
    kExpectedWend = 1018,
    kExpectedLoop = 1019,
    kExpectedNext = 1020,
    kExpectedCase = 1021,
    kExpectedSelect = 1022,
    kExpectedExpression = 1023,
    kExpectedStatement = 1024,
    kExpectedEndOfStatement = 1025,
    kExpectedInteger = 1026,
    kExpectedWhileOrUntil = 1028,
    kExpectedWith = 1029,
    kInvalidNumber = 1031,
    kInvalidCharacter = 1032,
    kUnterminatedString = 1033,
    kInvalidUseOfMe = 1037,
    kLoopWithoutDo = 1038,
    kInvalidExit = 1039,
    kInvalidForVariable = 1040,
    kNameRedefined = 1041,
    kParenthesesInSubCall = 1044,
    kExpectedLiteral = 1045,
    kExpectedIn = 1046,
    kExpectedClass = 1047,
    kOnlyInClass = 1048,
    kExpectedPropertyKind = 1049,
    kExpectedProperty = 1050,
    kMultipleDefaults = 1052,
    kNoArgumentsForInitialize = 1053,
    kPropertyNeedsArgument = 1054,
    kUnexpectedNext = 1055,
    kDefaultOnlyOnProcedures = 1056,
    kDefaultMustBePublic = 1057,
    kDefaultOnlyOnGet = 1058,
    kRegexSyntax = 5017,
    kRegexQuantifier = 5018,
    kRegexBracket = 5019,
    kRegexParen = 5020,
    kRegexRange = 5021,
    kElementNotFound = 32811,
};

// A failure while code is compiled or run; Err.Raise may give it a
// description and a source of its own.
class VbsError : public std::exception {
public:
    VbsError(int number, int line = 0) : number_(number), line_(line) {}
    VbsError(int number, std::string description, std::string source)
        : number_(number), description_(std::move(description)), source_(std::move(source)) {}
    int number() const { return number_; }
    int line() const { return line_; }
    const std::string& description() const { return description_; }
    const std::string& source() const { return source_; }
    VbsError AtLine(int line) const {
        VbsError copy = *this;
        copy.line_ = line;
        return copy;
    }
    const char* what() const noexcept override { return "script engine error"; }

private:
    int number_;
    int line_ = 0;
    std::string description_;
    std::string source_;
};

[[noreturn]] inline void Fail(int number, int line = 0) {
    throw VbsError(number, line);
}

// The Russian description of an error (Windows-1251): its own, or the
// engine's for its number; with its line when known.
std::string Describe(const VbsError& error);
// The engine's description of an error number, "" when it has none.
std::string DescriptionOf(int number);

} // namespace orb::vbs
