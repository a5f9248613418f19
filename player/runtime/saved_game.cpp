#include "player/runtime/saved_game.h"

#include "gamefile/coding.h"
#include "gamefile/text_lines.h"
#include "player/language/number_text.h"
#include "player/world/world.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace orb {
namespace {

constexpr std::string_view kSignature = "ORBSAVEDGAME";

void Line(std::string& out, std::string_view text) {
    gamefile::AppendFileLine(out, text);
}

void CodedLine(std::string& out, std::string_view text) {
    gamefile::AppendCodedFileLine(out, text);
}

// Reads the lines of a saved game in order; every read checks that the line
// exists and, for numbers, that it reads.
class Reader {
public:
    explicit Reader(std::string_view bytes) : lines_(gamefile::SplitCrLf(bytes)) {}

    bool Has(size_t count = 1) const { return next_ + count <= lines_.size(); }
    std::optional<std::string_view> Raw() {
        if (!Has()) return std::nullopt;
        return lines_[next_++];
    }
    std::optional<std::string> Coded() {
        auto raw = Raw();
        if (!raw) return std::nullopt;
        return gamefile::DecodeText(*raw);
    }
    std::optional<int64_t> Integer(std::string_view text) const {
        std::optional<double> number = ReadNumber(text);
        if (!number) return std::nullopt;
        double rounded = std::nearbyint(*number);
        if (std::fabs(rounded) > static_cast<double>(std::numeric_limits<int64_t>::max() / 2)) {
            return std::nullopt;
        }
        return static_cast<int64_t>(rounded);
    }
    std::optional<int64_t> Number() {
        auto raw = Raw();
        if (!raw) return std::nullopt;
        return Integer(*raw);
    }
    // A boolean as the settings write it: a number (true unless 0) or
    // "True"/"False".
    std::optional<bool> Boolean() {
        auto raw = Raw();
        if (!raw) return std::nullopt;
        if (*raw == "True") return true;
        if (*raw == "False") return false;
        auto number = Integer(*raw);
        if (!number) return std::nullopt;
        return *number != 0;
    }
    // The lines after the current one, without the empty piece that follows
    // the final CR LF.
    std::vector<std::string_view> Rest() const {
        std::vector<std::string_view> rest(lines_.begin() + static_cast<long>(next_), lines_.end());
        if (!rest.empty() && rest.back().empty()) rest.pop_back();
        return rest;
    }

private:
    std::vector<std::string_view> lines_;
    size_t next_ = 0;
};

bool InInt32(int64_t n) {
    return n >= std::numeric_limits<int32_t>::min() && n <= std::numeric_limits<int32_t>::max();
}

std::optional<Variable> ReadVariable(Reader& reader) {
    auto name = reader.Coded();
    auto count = reader.Number();
    if (!name || !count || *count < 0 || *count > kMaxArrayCells) return std::nullopt;
    if (!reader.Has(2 * static_cast<size_t>(*count))) return std::nullopt;
    Variable variable;
    variable.name = std::move(*name);
    variable.Resize(static_cast<int32_t>(*count));
    for (size_t k = 0; k < variable.numbers.size(); ++k) {
        auto number = reader.Coded();
        auto parsed = number ? reader.Integer(*number) : std::nullopt;
        if (!parsed || !InInt32(*parsed)) return std::nullopt;
        variable.numbers[k] = static_cast<int32_t>(*parsed);
        variable.strings[k] = *reader.Coded();
    }
    return variable;
}

} // namespace

SavedState CaptureState(const World& world) {
    SavedState state;
    state.playList = world.playList;
    state.selectedObject = world.objects.selected;
    state.commandLine = world.commandLine;
    state.mainText = world.mainPane.Text();
    state.extraText = world.extraPane.Text();
    state.location = world.curLocName;
    state.saveEnabled = world.saveEnabled;
    for (size_t k = 0; k < world.actions.captions.size(); ++k) {
        state.captions[k] = world.actions.captions[k];
    }
    state.codes = world.actions.codes;
    for (int slot = 0; slot < kVariableSlots; ++slot) {
        const Variable& variable = world.in.variables.Slot(slot);
        if (variable.InUse()) state.variables.emplace_back(slot, variable);
    }
    state.objects = world.objects.items;
    return state;
}

std::string SerializeSavedGame(const SavedState& state) {
    std::string out;
    Line(out, kSignature);
    CodedLine(out, state.playList);
    Line(out, std::to_string(state.selectedObject));
    Line(out, state.commandLine);
    CodedLine(out, state.mainText);
    CodedLine(out, state.extraText);
    CodedLine(out, state.location);
    Line(out, state.saveEnabled ? "-1" : "0");
    for (size_t k = 0; k < kMaxActions; ++k) {
        CodedLine(out, state.captions[k]);
        CodedLine(out, state.codes[k]);
    }
    Line(out, std::to_string(state.variables.size()));
    for (const auto& [slot, variable] : state.variables) {
        Line(out, std::to_string(slot));
        CodedLine(out, variable.name);
        Line(out, std::to_string(variable.Count()));
        for (size_t k = 0; k < variable.numbers.size(); ++k) {
            CodedLine(out, std::to_string(variable.numbers[k]));
            CodedLine(out, variable.strings[k]);
        }
    }
    for (const std::string& object : state.objects)
        CodedLine(out, object);
    return out;
}

std::optional<SavedState> ParseSavedGame(std::string_view bytes) {
    Reader reader(bytes);
    SavedState state;
    if (!reader.Raw()) return std::nullopt; // the signature, not checked
    auto playList = reader.Coded();
    auto selected = reader.Number();
    auto commandLine = reader.Raw();
    auto mainText = reader.Coded();
    auto extraText = reader.Coded();
    auto location = reader.Coded();
    auto saveEnabled = reader.Boolean();
    if (!playList || !selected || !commandLine || !mainText || !extraText || !location ||
        !saveEnabled || !reader.Has(2 * kMaxActions + 1)) {
        return std::nullopt;
    }
    state.playList = std::move(*playList);
    state.selectedObject = InInt32(*selected) ? static_cast<int>(*selected) : -1;
    state.commandLine = std::string(*commandLine);
    state.mainText = std::move(*mainText);
    state.extraText = std::move(*extraText);
    state.location = std::move(*location);
    state.saveEnabled = *saveEnabled;
    for (size_t k = 0; k < kMaxActions; ++k) {
        state.captions[k] = *reader.Coded();
        state.codes[k] = *reader.Coded();
    }
    auto count = reader.Number();
    if (!count || *count < 0 || *count > kVariableSlots) return std::nullopt;
    for (int64_t r = 0; r < *count; ++r) {
        auto slot = reader.Number();
        if (!slot || *slot < 0 || *slot >= kVariableSlots) return std::nullopt;
        auto variable = ReadVariable(reader);
        if (!variable) return std::nullopt;
        state.variables.emplace_back(static_cast<int>(*slot), std::move(*variable));
    }
    for (std::string_view object : reader.Rest()) {
        state.objects.push_back(gamefile::DecodeText(object));
    }
    return state;
}

} // namespace orb
