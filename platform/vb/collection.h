// Collection: an ordered list of items reached by 1-based position or
// by an optional key. Keys compare without regard to letter case (Unicode case folding, so
// "AÇÃO" and "ação" are one key). A missing key raises 5, a position out of
// range raises 9, a key already in use raises 457. CollectionOf<T> keeps any type with the same
// rules (objects are kept as the caller gives them, e.g. std::shared_ptr<Cls_Entry> when the
// same object is shared); Collection is the one of Variants. An item keeps its address while it
// stays in the collection, whatever is added or removed around it.
#pragma once

#include <concepts>
#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/vb/variant.h"

namespace vb {

// A position (1-based) or a key, as Item, Remove and Add's before/after take either.
// Text is a key; a number is a position (a fractional one rounds halves to even).
class IndexOrKey {
 public:
  template <std::integral I>
  IndexOrKey(I index) : index_(static_cast<std::int64_t>(index)) {}
  IndexOrKey(double index);
  IndexOrKey(const char* key) : key_(key ? key : ""), is_key_(true) {}
  IndexOrKey(std::string_view key) : key_(key), is_key_(true) {}
  IndexOrKey(const std::string& key) : key_(key), is_key_(true) {}
  // Text is a key, Null raises 94, anything else is read as a position (CLng).
  IndexOrKey(const Variant& v);

  bool is_key() const { return is_key_; }
  std::int64_t index() const { return index_; }
  const std::string& key() const { return key_; }

 private:
  std::int64_t index_ = 0;
  std::string key_;
  bool is_key_ = false;
};

// Where Add puts an item: at the end (the default), or before or after a position or key.
struct Placement {
  enum class Where { End, Before, After };
  Where where = Where::End;
  std::optional<IndexOrKey> anchor;
};
inline Placement before(IndexOrKey at) { return {Placement::Where::Before, std::move(at)}; }
inline Placement after(IndexOrKey at) { return {Placement::Where::After, std::move(at)}; }

namespace collection_detail {
// The form keys are compared in: Unicode case folding of the UTF-8 text.
std::string fold_key(std::string_view key);
[[noreturn]] void raise_missing_key();
[[noreturn]] void raise_bad_index();
[[noreturn]] void raise_duplicate_key();
}  // namespace collection_detail

template <class T>
class CollectionOf {
  struct Slot {
    T value;
    std::string folded_key;  // empty when the item has no key
  };
  using Slots = std::vector<std::unique_ptr<Slot>>;

  template <class Value, class Base>
  class Iter {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using pointer = Value*;
    using reference = Value&;
    Iter() = default;
    explicit Iter(Base it) : it_(it) {}
    reference operator*() const { return (*it_)->value; }
    pointer operator->() const { return &(*it_)->value; }
    Iter& operator++() {
      ++it_;
      return *this;
    }
    Iter operator++(int) { return Iter(it_++); }
    bool operator==(const Iter& o) const { return it_ == o.it_; }

   private:
    Base it_{};
  };

 public:
  using iterator = Iter<T, typename Slots::iterator>;
  using const_iterator = Iter<const T, typename Slots::const_iterator>;

  CollectionOf() = default;
  CollectionOf(CollectionOf&&) noexcept = default;
  CollectionOf& operator=(CollectionOf&&) noexcept = default;

  // An empty key means the item has none.
  void Add(T item, std::string_view key = {}, const Placement& at = {}) {
    std::string folded = key.empty() ? std::string() : collection_detail::fold_key(key);
    if (!folded.empty() && keys_.count(folded)) collection_detail::raise_duplicate_key();
    std::size_t pos = slots_.size();
    if (at.where != Placement::Where::End && at.anchor) {
      pos = position_of(*at.anchor) + (at.where == Placement::Where::After ? 1 : 0);
    }
    auto slot = std::make_unique<Slot>(Slot{std::move(item), std::move(folded)});
    Slot* raw = slot.get();
    slots_.insert(slots_.begin() + static_cast<std::ptrdiff_t>(pos), std::move(slot));
    if (!raw->folded_key.empty()) keys_.emplace(raw->folded_key, raw);
  }

  T& Item(const IndexOrKey& at) { return slot_of(at).value; }
  const T& Item(const IndexOrKey& at) const { return slot_of(at).value; }

  void Remove(const IndexOrKey& at) {
    const std::size_t pos = position_of(at);
    if (!slots_[pos]->folded_key.empty()) keys_.erase(slots_[pos]->folded_key);
    slots_.erase(slots_.begin() + static_cast<std::ptrdiff_t>(pos));
  }

  long Count() const { return static_cast<long>(slots_.size()); }

  bool has_key(std::string_view key) const {
    return !key.empty() && keys_.count(collection_detail::fold_key(key)) != 0;
  }

  iterator begin() { return iterator(slots_.begin()); }
  iterator end() { return iterator(slots_.end()); }
  const_iterator begin() const { return const_iterator(slots_.begin()); }
  const_iterator end() const { return const_iterator(slots_.end()); }

 private:
  Slot& slot_of(const IndexOrKey& at) const {
    if (at.is_key()) {
      const auto it = keys_.find(collection_detail::fold_key(at.key()));
      if (it == keys_.end()) collection_detail::raise_missing_key();
      return *it->second;
    }
    return *slots_[position_of(at)];
  }

  // 0-based position of an index or key.
  std::size_t position_of(const IndexOrKey& at) const {
    if (!at.is_key()) {
      if (at.index() < 1 || at.index() > Count()) collection_detail::raise_bad_index();
      return static_cast<std::size_t>(at.index() - 1);
    }
    const Slot* target = &slot_of(at);
    for (std::size_t i = 0; i < slots_.size(); ++i)
      if (slots_[i].get() == target) return i;
    collection_detail::raise_missing_key();
  }

  Slots slots_;
  std::unordered_map<std::string, Slot*> keys_;
};

using Collection = CollectionOf<Variant>;

}  // namespace vb
