// The page's localStorage as a StorageArea (browser build only). Every call is
// synchronous: when SetItem returns, the browser holds the value.

#include <emscripten.h>

#include <cstdlib>

#include <nlohmann/json.hpp>

#include "engine/web_store.h"

namespace {

// Each returns a string from _malloc (the caller frees it) or null. Reading
// window.localStorage itself throws where storage is switched off, so every
// access sits inside the try.
EM_JS(char*, bearsim_storage_items, (const char* prefix), {
    try {
        var wanted = UTF8ToString(prefix);
        var storage = window.localStorage;
        var items = {};
        for (var i = 0; i < storage.length; ++i) {
            var name = storage.key(i);
            if (name !== null && name.indexOf(wanted) === 0) items[name] = storage.getItem(name);
        }
        var text = JSON.stringify(items);
        var size = lengthBytesUTF8(text) + 1;
        var out = _malloc(size);
        stringToUTF8(text, out, size);
        return out;
    } catch (e) {
        return 0;
    }
});

// Null on success, else why it failed (the browser's own words).
EM_JS(char*, bearsim_storage_change, (const char* name, const char* value, int remove), {
    try {
        if (remove) window.localStorage.removeItem(UTF8ToString(name));
        else window.localStorage.setItem(UTF8ToString(name), UTF8ToString(value));
        return 0;
    } catch (e) {
        var text = String(e && e.name ? e.name + ": " + e.message : e);
        var size = lengthBytesUTF8(text) + 1;
        var out = _malloc(size);
        stringToUTF8(text, out, size);
        return out;
    }
});

std::string Take(char* text) {
    if (!text) return {};
    std::string out = text;
    std::free(text);
    return out;
}

class LocalStorage final : public engine::StorageArea {
public:
    std::optional<std::map<std::string, std::string>> ItemsWithPrefix(const std::string& prefix) const override {
        char* text = bearsim_storage_items(prefix.c_str());
        if (!text) return std::nullopt;
        nlohmann::json items = nlohmann::json::parse(Take(text), nullptr, false);
        if (!items.is_object()) return std::nullopt;
        std::map<std::string, std::string> out;
        for (auto it = items.begin(); it != items.end(); ++it)
            if (it.value().is_string()) out[it.key()] = it.value().get<std::string>();
        return out;
    }
    std::string SetItem(const std::string& name, const std::string& value) override {
        return Take(bearsim_storage_change(name.c_str(), value.c_str(), 0));
    }
    std::string RemoveItem(const std::string& name) override {
        return Take(bearsim_storage_change(name.c_str(), "", 1));
    }
};

}  // namespace

namespace engine {

StorageArea& LocalStorageArea() {
    static LocalStorage area;
    return area;
}

}  // namespace engine
