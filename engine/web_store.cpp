/*
 * Keeps whole-number progress in a StorageArea, with a copy in memory that answers the reads. Open
 * first deals with a change left pending, then loads the items and tries to set damaged ones
 * aside. From then on a write goes to the area first and reaches values_ only if the area took it.
 * Changes of several keys go through Change, which records the whole change as one item before
 * Apply works through it key by key. ParseStoredInt judges both single items and the lines of a
 * recorded change.
 */
#include "engine/web_store.h"

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "engine/log.h"

namespace engine {

std::optional<int> ParseStoredInt(const std::string& text) {
    // Exactly what SetInt writes: an optional minus and digits, nothing else
    // (strtol alone would take spaces, a plus sign and trailing junk).
    size_t digits = text.rfind('-', 0) == 0 ? 1 : 0;
    // Refuses empty text and a lone minus. Ten digits are enough for any int and too few to
    // overflow a long long, so the range test below settles the rest: 2147483648 passes here and
    // is refused there.
    if (text.size() == digits || text.size() > digits + 10) return std::nullopt;
    if (text.find_first_not_of("0123456789", digits) != std::string::npos) return std::nullopt;
    errno = 0;
    long long value = std::strtoll(text.c_str(), nullptr, 10);
    if (errno == ERANGE || value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    return static_cast<int>(value);
}

namespace {

// "R" (replace everything) or "S" (set these), then one "key\tvalue" a line.
std::string EncodeChange(bool replace, const std::map<std::string, int>& values) {
    // Setting HasMate to 1 gives "S\nHasMate\t1\n". The format relies on keys that contain no tab
    // or newline.
    std::string text = replace ? "R\n" : "S\n";
    for (const auto& [key, value] : values) text += key + "\t" + std::to_string(value) + "\n";
    return text;
}

// On false, values may already hold the lines read so far, so the caller must not use it. A bare
// "R\n" is valid and means an empty set of values.
bool DecodeChange(const std::string& text, bool& replace, std::map<std::string, int>& values) {
    if (text.size() < 2 || (text[0] != 'R' && text[0] != 'S') || text[1] != '\n') return false;
    replace = text[0] == 'R';
    size_t at = 2;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        size_t tab = text.find('\t', at);
        // Each line must end in a newline, so text cut off in its last line is refused. A tab
        // beyond the end belongs to a later line, which means this one has none.
        if (end == std::string::npos || tab == std::string::npos || tab > end) return false;
        std::optional<int> value = ParseStoredInt(text.substr(tab + 1, end - tab - 1));
        if (!value) return false;
        values[text.substr(at, tab - at)] = *value;
        at = end + 1;
    }
    return true;
}

}  // namespace

WebStore::OpenResult WebStore::Open(StorageArea& area) {
    OpenResult result;
    // A change the page did not finish is finished first.
    if (auto pending = area.ItemsWithPrefix(kChangeItem); pending && pending->count(kChangeItem)) {
        bool replace = false;
        std::map<std::string, int> values;
        const std::string& text = pending->at(kChangeItem);
        if (DecodeChange(text, replace, values)) {
            // A temporary store filled with the current values, because a replacing Apply removes
            // only keys it finds in values_. Damaged items are left out here and dealt with by the
            // load below.
            WebStore finishing(area);
            if (auto items = area.ItemsWithPrefix(kPrefix))
                for (const auto& [name, stored] : *items)
                    if (std::optional<int> v = ParseStoredInt(stored)) finishing.values_[name.substr(std::string(kPrefix).size())] = *v;
            // Some keys may have been written before the page closed; setting them again to the
            // same values does no harm.
            finishing.Apply(replace, values);
        } else {
            area.SetItem(std::string(kDamagedPrefix) + kChangeItem, text);
            result.message = "Saved progress: an unfinished change was damaged; it was kept aside as '" +
                             std::string(kDamagedPrefix) + kChangeItem + "' and not made.";
        }
        area.RemoveItem(kChangeItem);
    }
    // Read only after the pending change is dealt with, so the store starts from its result. The
    // change item and the items kept aside do not start with kPrefix and are not loaded as keys.
    std::optional<std::map<std::string, std::string>> items = area.ItemsWithPrefix(kPrefix);
    if (!items) {
        result.message = "The page's storage (localStorage) cannot be read; it may be switched off for this site.";
        return result;
    }
    // The constructor is private, so make_unique could not call it.
    std::unique_ptr<WebStore> store(new WebStore(area));
    const size_t prefix = std::string(kPrefix).size();
    std::vector<std::string> notes;
    for (const auto& [name, text] : *items) {
        const std::string key = name.substr(prefix);
        if (std::optional<int> value = ParseStoredInt(text)) {
            store->values_[key] = *value;
            continue;
        }
        // Kept aside before the original goes, so a failure leaves it where it was.
        const std::string aside = kDamagedPrefix + key;
        std::string why = area.SetItem(aside, text);
        if (why.empty()) why = area.RemoveItem(name);
        if (why.empty())
            notes.push_back("Saved progress: the stored value of '" + key + "' is damaged ('" + text +
                            "' is not a whole number); it was kept aside as '" + aside +
                            "' and the game goes on without it.");
        else
            notes.push_back("Saved progress: the stored value of '" + key + "' is damaged ('" + text +
                            "' is not a whole number) and could not be kept aside (" + why +
                            "); it is left as it is and the game goes on without it.");
    }
    for (const std::string& note : notes) result.message += (result.message.empty() ? "" : " ") + note;
    result.store = std::move(store);
    return result;
}

bool WebStore::HasKey(const std::string& key) const { return values_.count(key) != 0; }

// A missing key reads as 0; HasKey tells it from a stored 0.
int WebStore::GetInt(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? 0 : it->second;
}

void WebStore::SetInt(const std::string& key, int value) {
    if (std::string why = area_.SetItem(kPrefix + key, std::to_string(value)); !why.empty()) {
        ReportError("Saved progress: could not write '" + key + "' = " + std::to_string(value) + ": " + why);
        return;
    }
    values_[key] = value;
}

void WebStore::DeleteAll() {
    // Only what the store holds: values kept aside as damaged stay for whoever
    // wants to look at them.
    for (auto it = values_.begin(); it != values_.end();) {
        // A key the area will not remove stays in values_ too, so the copy still matches the
        // storage.
        if (std::string why = area_.RemoveItem(kPrefix + it->first); !why.empty()) {
            ReportError("Saved progress: could not delete '" + it->first + "': " + why);
            ++it;
        } else {
            it = values_.erase(it);
        }
    }
}

void WebStore::SetInts(const std::map<std::string, int>& values) { Change(false, values); }

void WebStore::ReplaceAll(const std::map<std::string, int>& values) { Change(true, values); }

// The order matters: record, apply, remove. Until the record is removed, the next Open finds it
// and applies it again.
bool WebStore::Change(bool replace, const std::map<std::string, int>& values) {
    if (std::string why = area_.SetItem(kChangeItem, EncodeChange(replace, values)); !why.empty()) {
        ReportError("Saved progress: could not write a change of " + std::to_string(values.size()) +
                    " values: " + why);
        return false;
    }
    Apply(replace, values);
    area_.RemoveItem(kChangeItem);
    return true;
}

// With a and b held, replacing by b = 2 and c = 3 removes a, overwrites b and adds c. Without
// replace, keys not named in values are left alone.
void WebStore::Apply(bool replace, const std::map<std::string, int>& values) {
    if (replace)
        for (auto it = values_.begin(); it != values_.end();) {
            // A key that is about to be set again is not removed first, so its old value stays in
            // the storage until the new one overwrites it.
            if (values.count(it->first) || !area_.RemoveItem(kPrefix + it->first).empty()) ++it;
            else it = values_.erase(it);
        }
    for (const auto& [key, value] : values) SetInt(key, value);
}

std::map<std::string, int> WebStore::All() const { return values_; }

void WebStore::SetErrorSink(ErrorSink sink) { error_sink_ = std::move(sink); }

void WebStore::ReportError(const std::string& line) const {
    if (error_sink_) error_sink_(line);
    else log::Error(line);
}

}  // namespace engine
