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
constexpr size_t kCrLfSize = gamefile::kCrLf.size();

void Line(std::string& out, std::string_view text) {
    gamefile::AppendFileLine(out, text);
}

void CodedLine(std::string& out, std::string_view text) {
    gamefile::AppendCodedFileLine(out, text);
}

// The fewest bytes an array cell takes in a file: a number of at least one
// digit and a text, each on a line ended by CR LF (the very last line may go
// without). A cell count is checked against the bytes left before any cell
// is made, so a file cannot claim more memory than its size can fill.
constexpr size_t kMinCellBytes = 5;

// Reads the lines of a saved game in order without splitting the file up
// front; every read checks that the line exists and, for numbers, that it
// reads.
class Reader {
public:
    explicit Reader(std::string_view bytes) : rest_(bytes) {}

    std::optional<std::string_view> Raw() {
        if (ended_) return std::nullopt;
        size_t end = rest_.find(gamefile::kCrLf);
        if (end == std::string_view::npos) {
            ended_ = true; // the last piece: what follows the final CR LF
            return rest_;
        }
        std::string_view line = rest_.substr(0, end);
        rest_.remove_prefix(end + gamefile::kCrLf.size());
        return line;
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
    // A number under the coding, as array cells hold them.
    std::optional<int64_t> CodedNumber() {
        auto raw = Raw();
        if (!raw) return std::nullopt;
        return Integer(gamefile::DecodeText(*raw));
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
    // Whether the bytes left can hold `count` array cells.
    bool CanHoldCells(int64_t count) const {
        size_t left = ended_ ? 0 : rest_.size() + gamefile::kCrLf.size();
        return count >= 0 && static_cast<uint64_t>(count) <= left / kMinCellBytes;
    }
    // The lines after the current one, without the empty piece that follows
    // the final CR LF.
    template <class Take>
    void ForEachRest(Take take) {
        while (!ended_) {
            std::string_view line = *Raw();
            if (ended_ && line.empty()) break;
            take(line);
        }
    }

private:
    std::string_view rest_;
    bool ended_ = false;
};

bool InInt32(int64_t n) {
    return n >= std::numeric_limits<int32_t>::min() && n <= std::numeric_limits<int32_t>::max();
}

// A variable record after its slot number: the name, the cell count and the
// cells. With `keep` off the cells are checked without being kept and the
// record comes back empty.
std::optional<Variable> ReadVariable(Reader& reader, bool keep) {
    auto name = reader.Coded();
    auto count = reader.Number();
    if (!name || !count || *count < 0 || *count > kMaxArrayCells) return std::nullopt;
    if (!reader.CanHoldCells(*count)) return std::nullopt;
    Variable variable;
    if (keep) {
        variable.name = std::move(*name);
        variable.Resize(static_cast<int32_t>(*count));
    }
    for (size_t k = 0; k < static_cast<size_t>(*count); ++k) {
        auto number = reader.CodedNumber();
        auto text = reader.Raw();
        if (!number || !InInt32(*number) || !text) return std::nullopt;
        if (!keep) continue;
        variable.numbers[k] = static_cast<int32_t>(*number);
        variable.strings[k] = gamefile::DecodeText(*text);
    }
    return variable;
}

// The variables to write, by slot number, without copying them: a game's
// arrays may take much of the memory.
using VariableList = std::vector<std::pair<int, const Variable*>>;

VariableList VariablesInUse(const World& world) {
    VariableList variables;
    for (int slot = 0; slot < kVariableSlots; ++slot) {
        const Variable& variable = world.in.variables.Slot(slot);
        if (variable.InUse()) variables.emplace_back(slot, &variable);
    }
    return variables;
}

SavedState CaptureAllButVariables(const World& world) {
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
    state.objects = world.objects.items;
    return state;
}

// At least the size of the file, so that it is built without growing (a
// string that doubles holds its old and its new buffer at once).
size_t SizeBound(const SavedState& state, const VariableList& variables) {
    constexpr size_t kNumberLine = 11 + kCrLfSize; // "-2147483648"
    size_t size = kSignature.size() + state.playList.size() + state.commandLine.size() +
                  state.mainText.size() + state.extraText.size() + state.location.size() +
                  9 * kNumberLine;
    for (size_t k = 0; k < kMaxActions; ++k)
        size += state.captions[k].size() + state.codes[k].size() + 2 * kCrLfSize;
    for (const auto& [slot, variable] : variables) {
        size += 2 * kNumberLine + variable->name.size() + kCrLfSize;
        for (const std::string& text : variable->strings)
            size += kNumberLine + text.size() + kCrLfSize;
    }
    for (const std::string& object : state.objects)
        size += object.size() + kCrLfSize;
    return size;
}

std::string Serialize(const SavedState& state, const VariableList& variables) {
    std::string out;
    out.reserve(SizeBound(state, variables));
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
    Line(out, std::to_string(variables.size()));
    for (const auto& [slot, variable] : variables) {
        Line(out, std::to_string(slot));
        CodedLine(out, variable->name);
        Line(out, std::to_string(variable->Count()));
        for (size_t k = 0; k < variable->numbers.size(); ++k) {
            CodedLine(out, std::to_string(variable->numbers[k]));
            CodedLine(out, variable->strings[k]);
        }
    }
    for (const std::string& object : state.objects)
        CodedLine(out, object);
    return out;
}

} // namespace

SavedState CaptureState(const World& world) {
    SavedState state = CaptureAllButVariables(world);
    for (const auto& [slot, variable] : VariablesInUse(world))
        state.variables.emplace_back(slot, *variable);
    return state;
}

std::string SerializeSavedGame(const SavedState& state) {
    VariableList variables;
    for (const auto& [slot, variable] : state.variables)
        variables.emplace_back(slot, &variable);
    return Serialize(state, variables);
}

std::string SavedGameBytes(const World& world) {
    return Serialize(CaptureAllButVariables(world), VariablesInUse(world));
}

std::optional<SavedState> ParseSavedGame(std::string_view bytes) {
    SavedState kept;
    std::optional<SavedState> state = ParseSavedGame(bytes, [&](int slot, Variable&& variable) {
        kept.variables.emplace_back(slot, std::move(variable));
    });
    if (state) state->variables = std::move(kept.variables);
    return state;
}

std::optional<SavedState> ParseSavedGame(std::string_view bytes, const VariableSink& sink) {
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
        !saveEnabled) {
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
        auto caption = reader.Coded();
        auto code = reader.Coded();
        if (!caption || !code) return std::nullopt;
        state.captions[k] = std::move(*caption);
        state.codes[k] = std::move(*code);
    }
    auto count = reader.Number();
    if (!count || *count < 0 || *count > kVariableSlots) return std::nullopt;
    for (int64_t r = 0; r < *count; ++r) {
        auto slot = reader.Number();
        if (!slot || *slot < 0 || *slot >= kVariableSlots) return std::nullopt;
        auto variable = ReadVariable(reader, static_cast<bool>(sink));
        if (!variable) return std::nullopt;
        if (sink) sink(static_cast<int>(*slot), std::move(*variable));
    }
    reader.ForEachRest(
        [&](std::string_view object) { state.objects.push_back(gamefile::DecodeText(object)); });
    return state;
}

} // namespace orb
