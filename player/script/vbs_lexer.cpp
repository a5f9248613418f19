#include "player/script/vbs_lexer.h"

#include "gamefile/cp1251.h"
#include "player/script/vbs_dates.h"
#include "player/script/vbs_errors.h"

#include <cctype>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace orb::vbs {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsLetter(char c) {
    auto code = static_cast<unsigned char>(c);
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || code >= 0xC0 || code == 0xA8 ||
           code == 0xB8; // Cyrillic letters, Ё and ё included
}
bool IsNameChar(char c) {
    return IsLetter(c) || IsDigit(c) || c == '_';
}
bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// Two-character comparisons, and the spellings the language also accepts.
constexpr std::pair<std::string_view, std::string_view> kTwoCharSymbols[] = {
    {"<=", "<="}, {">=", ">="}, {"<>", "<>"}, {"=<", "<="}, {"=>", ">="}, {"><", "<>"}};
constexpr std::string_view kOneCharSymbols = "+-*/\\^&=<>(),.";

class Lexer {
public:
    explicit Lexer(std::string_view text) : text_(text) {}

    std::vector<Token> Run();

private:
    char At(size_t offset = 0) const {
        return pos_ + offset < text_.size() ? text_[pos_ + offset] : '\0';
    }
    void Push(TokenKind kind, std::string text, Variant value = {}) {
        tokens_.push_back({kind, std::move(text), {}, std::move(value), line_, spaceBefore_});
        spaceBefore_ = false;
    }
    void EndStatement() {
        if (!tokens_.empty() && tokens_.back().kind != TokenKind::EndOfStatement) {
            Push(TokenKind::EndOfStatement, "");
        }
    }
    void SkipToLineEnd() {
        while (pos_ < text_.size() && At() != '\n' && At() != '\r')
            ++pos_;
    }
    bool ContinuesLine();
    // Whether the last token was a name or a closing bracket (then "." is a
    // member's dot, not the start of a number).
    bool AfterName() const {
        return !tokens_.empty() && !spaceBefore_ &&
               (tokens_.back().kind == TokenKind::Name || tokens_.back().Is(")"));
    }
    // "&H" with a hexadecimal digit, or "&O" with an octal one.
    bool StartsRadixNumber() const {
        char kind = static_cast<char>(At(1) | 0x20);
        if (At() != '&') return false;
        if (kind == 'h') return std::isxdigit(static_cast<unsigned char>(At(2))) != 0;
        return kind == 'o' && At(2) >= '0' && At(2) <= '7';
    }
    void ReadName();
    void ReadNumber();
    void ReadRadixNumber();
    void ReadString();
    void ReadDate();
    void ReadSymbol();

    std::string_view text_;
    size_t pos_ = 0;
    int line_ = 1;
    bool spaceBefore_ = false;
    std::vector<Token> tokens_;
};

std::vector<Token> Lexer::Run() {
    while (pos_ < text_.size()) {
        char c = At();
        if (IsBlank(c)) {
            ++pos_;
            spaceBefore_ = true;
        } else if (c == '\r' || c == '\n') {
            if (c == '\r' && At(1) == '\n') ++pos_;
            ++pos_;
            EndStatement(); // on the line it ends
            ++line_;
        } else if (c == ':') {
            ++pos_;
            Push(TokenKind::Symbol, ":"); // separates statements on one line
        } else if (c == '\'') {
            SkipToLineEnd();
        } else if (c == '_' && ContinuesLine()) {
            spaceBefore_ = true;
        } else if (IsLetter(c) || c == '[') {
            ReadName();
        } else if (IsDigit(c) || (c == '.' && IsDigit(At(1)) && !AfterName()) ||
                   StartsRadixNumber()) {
            ReadNumber();
        } else if (c == '"') {
            ReadString();
        } else if (c == '#') {
            ReadDate();
        } else {
            ReadSymbol();
        }
    }
    EndStatement();
    Push(TokenKind::End, "");
    return std::move(tokens_);
}

// "_" followed only by blanks up to the line break joins the next line.
bool Lexer::ContinuesLine() {
    size_t p = pos_ + 1;
    while (p < text_.size() && IsBlank(text_[p]))
        ++p;
    if (p < text_.size() && text_[p] != '\r' && text_[p] != '\n') return false;
    if (p < text_.size() && text_[p] == '\r') ++p;
    if (p < text_.size() && text_[p] == '\n') ++p;
    pos_ = p;
    ++line_;
    return true;
}

void Lexer::ReadName() {
    size_t start = pos_;
    std::string spelling;
    if (At() == '[') { // a bracketed name may hold anything but "]"
        size_t close = text_.find(']', pos_);
        if (close == std::string_view::npos) Fail(kInvalidCharacter, line_);
        spelling = std::string(text_.substr(pos_ + 1, close - pos_ - 1));
        pos_ = close + 1;
    } else {
        while (IsNameChar(At()))
            ++pos_;
        spelling = std::string(text_.substr(start, pos_ - start));
    }
    std::string lowered = gamefile::LowerCase(spelling);
    if (lowered == "rem") {
        SkipToLineEnd();
        return;
    }
    Push(TokenKind::Name, lowered);
    tokens_.back().spelling = spelling;
}

void Lexer::ReadNumber() {
    if (At() == '&') {
        ReadRadixNumber();
        return;
    }
    size_t start = pos_;
    bool real = false;
    while (IsDigit(At()))
        ++pos_;
    if (At() == '.') {
        real = true;
        ++pos_;
        while (IsDigit(At()))
            ++pos_;
    }
    if ((At() == 'e' || At() == 'E') &&
        (IsDigit(At(1)) || ((At(1) == '+' || At(1) == '-') && IsDigit(At(2))))) {
        real = true;
        pos_ += 2;
        while (IsDigit(At()))
            ++pos_;
    }
    if (IsLetter(At())) Fail(kInvalidNumber, line_);
    std::string digits(text_.substr(start, pos_ - start));
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
    double value = strtod_l(digits.c_str(), nullptr, cLocale);
    if (!std::isfinite(value)) Fail(kOverflow, line_);
    // Whole numbers are Integer while they fit, then Long, then Double.
    bool whole = !real && value <= std::numeric_limits<int32_t>::max();
    Push(TokenKind::Number, "",
         whole ? Variant::Whole(static_cast<int64_t>(value)) : Variant::Double(value));
}

// &H1F or &O17: up to four hexadecimal digits (six octal) are a 16-bit
// pattern of an Integer, more a 32-bit pattern of a Long; a trailing "&"
// makes a Long of the value.
void Lexer::ReadRadixNumber() {
    ++pos_;
    int radix = 8;
    if ((At() | 0x20) == 'h') {
        radix = 16;
        ++pos_;
    } else if ((At() | 0x20) == 'o') {
        ++pos_;
    }
    int64_t value = 0;
    size_t start = pos_;
    for (;; ++pos_) {
        char c = At();
        int digit = IsDigit(c) ? c - '0'
                    : (radix == 16 && std::isxdigit(static_cast<unsigned char>(c)))
                        ? (c | 0x20) - 'a' + 10
                        : -1;
        if (digit < 0 || digit >= radix) break;
        value = value * radix + digit;
        if (value > 0xFFFFFFFFll) Fail(kOverflow, line_);
    }
    if (pos_ == start) Fail(kInvalidNumber, line_);
    bool asLong = At() == '&';
    if (asLong) ++pos_;
    Variant number;
    if (!asLong && value <= 0xFFFF) {
        number = Variant::Integer(static_cast<int16_t>(static_cast<uint16_t>(value)));
    } else if (asLong && value <= 0x7FFFFFFF) {
        number = Variant::Long(static_cast<int32_t>(value));
    } else {
        number = Variant::Long(static_cast<int32_t>(static_cast<uint32_t>(value)));
    }
    Push(TokenKind::Number, "", std::move(number));
}

// #...#: a date in month/day/year order, a time, or both.
void Lexer::ReadDate() {
    size_t close = text_.find('#', pos_ + 1);
    size_t lineEnd = text_.find_first_of("\r\n", pos_ + 1);
    if (close == std::string_view::npos || close > lineEnd) Fail(kSyntax, line_);
    std::optional<double> date = ReadDateLiteral(text_.substr(pos_ + 1, close - pos_ - 1));
    if (!date) Fail(kSyntax, line_);
    pos_ = close + 1;
    Push(TokenKind::Number, "", Variant::Date(*date));
}

void Lexer::ReadString() {
    std::string value;
    for (++pos_;; ++pos_) {
        if (pos_ >= text_.size() || At() == '\r' || At() == '\n') Fail(kUnterminatedString, line_);
        if (At() == '"') {
            if (At(1) != '"') break;
            ++pos_;
        }
        value += At();
    }
    ++pos_;
    Push(TokenKind::String, "", Variant::String(std::move(value)));
}

void Lexer::ReadSymbol() {
    for (auto [written, symbol] : kTwoCharSymbols) {
        if (text_.substr(pos_, 2) == written) {
            pos_ += 2;
            Push(TokenKind::Symbol, std::string(symbol));
            return;
        }
    }
    if (kOneCharSymbols.find(At()) == std::string_view::npos) Fail(kInvalidCharacter, line_);
    Push(TokenKind::Symbol, std::string(1, At()));
    ++pos_;
}

} // namespace

std::vector<Token> Tokenize(std::string_view text) {
    return Lexer(text).Run();
}

} // namespace orb::vbs
