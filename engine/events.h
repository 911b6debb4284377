#pragma once
// Typed game events of one scene. A component raises an event to say what
// happened (an animal landed a hit, was hit, died); the components that care
// listen for it. News goes up the game's layers this way, while calls go down.
//
// Delivery is at once, inside Raise, to every listener in the order it began
// listening; the steps of one hit or one kill keep their order because each
// step is a listener called at the point where the step used to be a call.
// A listener added or removed while an event is delivered takes effect from
// the next event. A listener belongs to a component and goes away with it.

#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

class Component;

class Events {
public:
    template <class E>
    void Listen(const Component* owner, std::function<void(const E&)> listener) {
        Channel<E>& channel = ChannelOf<E>();
        channel.listeners.push_back({owner, std::move(listener)});
    }

    template <class E>
    void Raise(const E& event) {
        auto found = channels_.find(std::type_index(typeid(E)));
        if (found == channels_.end()) return;
        // A copy: a listener may start or stop listening while it hears.
        std::vector<typename Channel<E>::Entry> listeners = static_cast<Channel<E>&>(*found->second).listeners;
        for (const auto& entry : listeners)
            if (IsStillListening(*found->second, entry.owner)) entry.listener(event);
    }

    // The component is going away: it hears nothing more.
    void Forget(const Component* owner) {
        for (auto& [type, channel] : channels_) channel->Forget(owner);
    }

private:
    struct AnyChannel {
        virtual ~AnyChannel() = default;
        virtual void Forget(const Component* owner) = 0;
        virtual bool Has(const Component* owner) const = 0;
    };
    template <class E>
    struct Channel final : AnyChannel {
        struct Entry {
            const Component* owner;
            std::function<void(const E&)> listener;
        };
        std::vector<Entry> listeners;
        void Forget(const Component* owner) override {
            std::erase_if(listeners, [owner](const Entry& e) { return e.owner == owner; });
        }
        bool Has(const Component* owner) const override {
            for (const Entry& e : listeners)
                if (e.owner == owner) return true;
            return false;
        }
    };

    template <class E>
    Channel<E>& ChannelOf() {
        auto& slot = channels_[std::type_index(typeid(E))];
        if (!slot) slot = std::make_unique<Channel<E>>();
        return static_cast<Channel<E>&>(*slot);
    }
    static bool IsStillListening(const AnyChannel& channel, const Component* owner) { return channel.Has(owner); }

    std::unordered_map<std::type_index, std::unique_ptr<AnyChannel>> channels_;
};

// One component of each registered kind per scene, found by its type: the
// parts of the game state, for the components that call down into them.
class Parts {
public:
    template <class T>
    void Provide(T* part) {
        parts_[std::type_index(typeid(T))] = part;
    }
    template <class T>
    T* Find() const {
        auto found = parts_.find(std::type_index(typeid(T)));
        return found == parts_.end() ? nullptr : static_cast<T*>(found->second);
    }
    void Forget(const Component* part) {
        std::erase_if(parts_, [part](const auto& entry) { return entry.second == part; });
    }

private:
    std::unordered_map<std::type_index, Component*> parts_;
};

}  // namespace engine
