#pragma once

#include <cstddef>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/text/Utf8.h"

namespace vantorix {

// An ordered collection, positions 1..Count(), whose entries may carry a key.
// Keys are unique and compared without regard to letter case. Every failing
// operation says so in its result and leaves the collection as it was.
template <typename T>
class KeyedCollection {
  struct Entry {
    T item;
    std::optional<std::string> foldedKey;  // nullopt for an entry without a key
  };
  using Entries = std::vector<Entry>;

 public:
  // Appends item, under key when one is given; the empty text is a key like
  // any other. False, and nothing added, when the key is present already.
  bool Add(T item, std::optional<std::string_view> key = std::nullopt) {
    std::optional<std::string> folded;
    if (key) {
      folded = utf8::foldCase(*key);
      if (!positions_.emplace(*folded, entries_.size()).second) return false;
    }
    entries_.push_back(Entry{std::move(item), std::move(folded)});
    return true;
  }

  std::optional<T> Item(std::size_t position) const {
    if (position < 1 || position > entries_.size()) return std::nullopt;
    return entries_[position - 1].item;
  }

  std::optional<T> Item(std::string_view key) const {
    const auto found = find(key);
    if (!found) return std::nullopt;
    return entries_[*found].item;
  }

  bool Remove(std::size_t position) {
    if (position < 1 || position > entries_.size()) return false;
    erase(position - 1);
    return true;
  }

  bool Remove(std::string_view key) {
    const auto found = find(key);
    if (!found) return false;
    erase(*found);
    return true;
  }

  std::size_t Count() const { return entries_.size(); }

  // Enumeration in insertion order.
  class const_iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using pointer = const T*;
    using reference = const T&;

    explicit const_iterator(typename Entries::const_iterator at) : at_(at) {}
    const T& operator*() const { return at_->item; }
    const_iterator& operator++() {
      ++at_;
      return *this;
    }
    bool operator==(const const_iterator& other) const { return at_ == other.at_; }

   private:
    typename Entries::const_iterator at_;
  };
  const_iterator begin() const { return const_iterator(entries_.begin()); }
  const_iterator end() const { return const_iterator(entries_.end()); }

 private:
  std::optional<std::size_t> find(std::string_view key) const {
    const auto found = positions_.find(utf8::foldCase(key));
    if (found == positions_.end()) return std::nullopt;
    return found->second;
  }

  void erase(std::size_t index) {
    if (entries_[index].foldedKey) positions_.erase(*entries_[index].foldedKey);
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(index));
    for (std::size_t i = index; i < entries_.size(); ++i) {
      if (entries_[i].foldedKey) positions_[*entries_[i].foldedKey] = i;
    }
  }

  Entries entries_;
  std::unordered_map<std::string, std::size_t> positions_;
};

}  // namespace vantorix
