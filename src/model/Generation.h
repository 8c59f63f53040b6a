/** @file Generation.h Which version of an object's parts a borrower was built on. */
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace Data {

/**
 * The generation of an object whose parts others hold by address (the player state, the season and event
 * states, the content store). It moves on whenever those parts may have moved or gone: the object is assigned
 * over (the server's copy replaces the state), moved from, or destroyed (an event ends), and Bump() marks
 * changes the object cannot see itself (card states added to a list that may reallocate).
 *
 * A borrower takes a Stamp when it is built and asks Current() before it reads; a stamp that is no longer
 * current means "rebuild, do not read". The counter is shared with the stamps, so asking a stamp is safe after
 * the object itself is gone. A copy is another object with a generation of its own; nothing of it is saved.
 * Costs nothing until the first stamp is taken. Main thread only.
 */
class Generation {
public:
    class Stamp {
    public:
        Stamp() = default;  // never current
        /** The object is still the one the stamp was taken of, with its parts where they were. */
        bool Current() const { return _cell != nullptr && *_cell == _value; }

    private:
        friend class Generation;
        std::shared_ptr<const uint64_t> _cell;
        uint64_t _value = 0;
    };

    Generation() = default;
    Generation(const Generation&) noexcept {}
    Generation(Generation&& other) noexcept { other.Bump(); }
    Generation& operator=(const Generation&) noexcept {
        Bump();
        return *this;
    }
    Generation& operator=(Generation&& other) noexcept {
        Bump();
        other.Bump();
        return *this;
    }
    ~Generation() { Bump(); }

    /** Every stamp taken so far stops being current. */
    void Bump() noexcept {
        if (_cell) ++*_cell;
    }
    /** A stamp of the object as it is now. */
    Stamp Take() const {
        if (!_cell) _cell = std::make_shared<uint64_t>(0);
        Stamp stamp;
        stamp._cell = _cell;
        stamp._value = *_cell;
        return stamp;
    }

private:
    mutable std::shared_ptr<uint64_t> _cell;  // made by the first Take
};

/** Stamps of everything one borrower is built on, each with the name a log line gives it. */
class Borrowed {
public:
    void Add(const Generation& owner, std::string_view what) { _stamps.push_back({owner.Take(), what}); }
    /** The name of the first owner whose generation moved on, or empty while all are current. */
    std::string_view Moved() const {
        for (const auto& entry : _stamps) {
            if (!entry.stamp.Current()) return entry.what;
        }
        return {};
    }
    bool Current() const { return Moved().empty(); }

private:
    struct Entry {
        Generation::Stamp stamp;
        std::string_view what;  // a literal
    };
    std::vector<Entry> _stamps;
};

}  // namespace Data
