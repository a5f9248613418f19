// Running small scripts in the engine: a script prints with Out.Print, and a
// test compares what it printed (lines joined by "|") or the value of an
// expression ("<TypeName> <text>", e.g. "Integer 14", "Double 3,5") with
// what the language's documentation says. Texts are UTF-8 here and
// Windows-1251 inside the engine; the locale is the game's, Russian.
#pragma once

#include "gamefile/cp1251.h"
#include "player/script/vbs_convert.h"
#include "player/script/vbs_errors.h"
#include "player/script/vbs_interpreter.h"

#include <gtest/gtest.h>

namespace orb::vbs::testing {

// Out.Print a[, b...]: one line of the values' texts joined by spaces.
class Printer : public Object {
public:
    std::string ClassName() const override { return "Printer"; }
    Variant Call(const std::string& member, Arguments& arguments) override {
        if (member != "print") Fail(kNoSuchMember);
        std::string line;
        for (size_t i = 0; i < arguments.size(); ++i) {
            if (i > 0) line += " ";
            line += arguments[i].IsNull() ? "Null" : ToText(arguments[i]);
        }
        lines.push_back(gamefile::Utf8FromCp1251(line));
        return {};
    }
    std::vector<std::string> lines;
};

inline std::string Describe(const Variant& v) {
    if (v.IsEmpty() || v.IsNull()) return TypeName(v);
    if (v.IsArray()) return "Variant()";
    if (v.IsObject()) return TypeName(v);
    return TypeName(v) + " " + gamefile::Utf8FromCp1251(ToText(v));
}

class VbsTest : public ::testing::Test {
protected:
    VbsTest() : printer(std::make_shared<Printer>()) { in.AddObject("Out", printer); }

    // The value of an expression, or "error N".
    std::string Eval(std::string_view expression) {
        try {
            return Describe(in.Evaluate(gamefile::Cp1251FromUtf8(expression)));
        } catch (const VbsError& e) {
            return "error " + std::to_string(e.number());
        }
    }
    // Runs code; "" or "error N at L".
    std::string Run(std::string_view code) {
        try {
            in.AddCode(gamefile::Cp1251FromUtf8(code));
            return "";
        } catch (const VbsError& e) {
            return "error " + std::to_string(e.number()) + " at " + std::to_string(e.line());
        }
    }
    // Runs code and gives what it printed, lines joined by "|", followed by
    // " error N" when it failed.
    std::string Output(std::string_view code) {
        printer->lines.clear();
        std::string failure = Run(code);
        std::string out;
        for (size_t i = 0; i < printer->lines.size(); ++i)
            out += (i > 0 ? "|" : "") + printer->lines[i];
        if (!failure.empty()) out += " " + failure.substr(0, failure.find(" at "));
        return out;
    }

    std::shared_ptr<Printer> printer;
    Interpreter in;
};

struct Case {
    const char* code;
    const char* expected;
};

// Each script runs in an engine of its own.
class VbsScripts : public ::testing::Test {
protected:
    void Check(std::initializer_list<Case> cases) {
        for (const Case& c : cases) {
            Fresh fresh;
            EXPECT_EQ(fresh.Output(c.code), c.expected) << c.code;
        }
    }
    void CheckValues(std::initializer_list<Case> cases) {
        Fresh fresh;
        for (const Case& c : cases)
            EXPECT_EQ(fresh.Eval(c.code), c.expected) << c.code;
    }

private:
    class Fresh : public VbsTest {
    public:
        using VbsTest::Eval;
        using VbsTest::Output;
        void TestBody() override {}
    };
};

} // namespace orb::vbs::testing
