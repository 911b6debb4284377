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

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

class Component;

// A small dense number per type, given out on first use: the slot of an event
// channel or a part. Hashing type names at every raise or lookup would cost
// more than the work it finds.
size_t NextTypeSlot();
template <class T>
size_t TypeSlot() {
    static const size_t slot = NextTypeSlot();
    return slot;
}

class Events {
public:
    template <class E>
    void Listen(const Component* owner, std::function<void(const E&)> listener) {
        Channel<E>& channel = ChannelOf<E>();
        channel.listeners.push_back({owner, std::move(listener)});
    }

    template <class E>
    void Raise(const E& event) {
        size_t slot = TypeSlot<E>();
        if (slot >= channels_.size() || !channels_[slot]) return;
        AnyChannel& channel = *channels_[slot];
        // A copy: a listener may start or stop listening while it hears.
        std::vector<typename Channel<E>::Entry> listeners = static_cast<Channel<E>&>(channel).listeners;
        for (const auto& entry : listeners)
            if (channel.Has(entry.owner)) entry.listener(event);
    }

    // The component is going away: it hears nothing more.
    void Forget(const Component* owner) {
        for (auto& channel : channels_)
            if (channel) channel->Forget(owner);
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
        size_t slot = TypeSlot<E>();
        if (slot >= channels_.size()) channels_.resize(slot + 1);
        if (!channels_[slot]) channels_[slot] = std::make_unique<Channel<E>>();
        return static_cast<Channel<E>&>(*channels_[slot]);
    }

    std::vector<std::unique_ptr<AnyChannel>> channels_;
};

// One component of each registered kind per scene, found by its type: the
// parts of the game state, for the components that call down into them.
class Parts {
public:
    template <class T>
    void Provide(T* part) {
        size_t slot = TypeSlot<T>();
        if (slot >= parts_.size()) parts_.resize(slot + 1, nullptr);
        parts_[slot] = part;
    }
    template <class T>
    T* Find() const {
        size_t slot = TypeSlot<T>();
        return slot < parts_.size() ? static_cast<T*>(parts_[slot]) : nullptr;
    }
    void Forget(const Component* part) {
        for (Component*& entry : parts_)
            if (entry == part) entry = nullptr;
    }

private:
    std::vector<Component*> parts_;
};

}  // namespace engine
