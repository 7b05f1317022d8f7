// A keyed binary min-heap (smallest priority first) that tells when its head changes.
#pragma once

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

#include "sdk/slot_index.h"

// Old and new first value of a queue whose head just changed.
template <class V>
struct KeyedPriorityQueueHeadChangedEventArgs {
  V OldFirstElement{};
  V NewFirstElement{};
};

// Keys are unique: enqueueing a key that is already queued replaces its entry. An index from
// key to heap slot makes Remove(key) logarithmic; `Indexed = false` keeps no index, allows
// repeated keys and searches the heap slot by slot instead (the benchmark's reference). The empty
// queue answers Dequeue, Peek and Remove with a default value. Not thread-safe: the caller holds
// the lock.
template <class K, class V, class P, bool Indexed = true>
class KeyedPriorityQueue {
 public:
  struct HeapNode {
    K Key{};
    V Value{};
    P Priority{};
    int handle = -1;  // the node's entry in slotOfHandle (indexed queues only)
  };
  using HeadChanged = std::function<void(const KeyedPriorityQueueHeadChangedEventArgs<V>&)>;

  KeyedPriorityQueue() : heap(1) {}  // slot 0 is the placeholder; the heap starts at slot 1

  // Raised after an operation whose result has a different first value.
  HeadChanged FirstElementChanged;

  int Count() const { return size; }
  bool Contains(const K& key) const { return slotOfKey(key) > 0; }

  void Enqueue(const K& key, V value, P priority) {
    // Only the index can tell a repeated key cheaply; the unindexed queue keeps duplicates.
    if constexpr (Indexed) {
      if (Contains(key)) Remove(key);
    }
    const V oldHead = headForEvent();
    ++size;
    if (static_cast<std::size_t>(size) >= heap.size()) heap.resize(heap.size() * 2);
    heap[size] = HeapNode{key, std::move(value), priority, newHandle(key)};
    siftUp(size);
    raiseIfChanged(oldHead);
  }

  V Dequeue() {
    if (size == 0) return V{};
    V first = std::move(heap[1].Value);
    takeOut(1);
    if (FirstElementChanged) raiseIfChanged(first);
    return first;
  }

  V Peek() const { return size == 0 ? V{} : heap[1].Value; }
  // Priority of the first entry; the default when empty.
  P PeekPriority() const { return size == 0 ? P{} : heap[1].Priority; }

  V Remove(const K& key) {
    const int slot = slotOfKey(key);
    if (slot <= 0) return V{};
    const V oldHead = headForEvent();
    V kept = std::move(heap[slot].Value);
    takeOut(slot);
    raiseIfChanged(oldHead);
    return kept;
  }

  void Clear() {
    heap.assign(1, HeapNode{});
    if constexpr (Indexed) {
      handleOf.clear();
      slotOfHandle.clear();
      freeHandles.clear();
    }
    size = 0;
  }

 private:
  // Smaller due first; equal priorities rank first too, so there is no FIFO among equals.
  static bool ranksBefore(const P& a, const P& b) { return !(b < a); }

  int slotOfKey(const K& key) const {
    if constexpr (Indexed) {
      const int handle = handleOf.find(key);
      return handle < 0 ? -1 : slotOfHandle[static_cast<std::size_t>(handle)];
    } else {
      for (int i = 1; i <= size; ++i) {
        if (heap[i].Key == key) return i;
      }
      return -1;
    }
  }
  // The key is hashed once when it comes and once when it goes; moves inside the heap only
  // write the node's slot into a plain array.
  int newHandle(const K& key) {
    if constexpr (!Indexed) {
      return -1;
    } else {
      int handle;
      if (freeHandles.empty()) {
        handle = static_cast<int>(slotOfHandle.size());
        slotOfHandle.push_back(0);
      } else {
        handle = freeHandles.back();
        freeHandles.pop_back();
      }
      handleOf.set(key, handle);
      return handle;
    }
  }
  void dropHandle(const HeapNode& node) {
    if constexpr (Indexed) {
      handleOf.erase(node.Key);
      freeHandles.push_back(node.handle);
    }
  }
  void indexMove(const HeapNode& node, int slot) {
    if constexpr (Indexed) slotOfHandle[static_cast<std::size_t>(node.handle)] = slot;
  }

  // The head before an operation, copied only when someone listens.
  V headForEvent() const { return FirstElementChanged && size > 0 ? heap[1].Value : V{}; }

  // Moves the last node into `slot`, frees the last slot and restores the order there.
  void takeOut(int slot) {
    dropHandle(heap[slot]);
    const int last = size;
    if (slot != last) {
      heap[slot] = std::move(heap[last]);
      indexMove(heap[slot], slot);
    }
    heap[last] = placeHolder;
    --size;
    if (slot > size) return;
    if (slot > 1 && ranksBefore(heap[slot].Priority, heap[slot / 2].Priority)) {
      siftUp(slot);
    } else {
      siftDown(slot);
    }
  }

  void siftUp(int slot) {
    HeapNode node = std::move(heap[slot]);
    while (slot > 1 && ranksBefore(node.Priority, heap[slot / 2].Priority)) {
      heap[slot] = std::move(heap[slot / 2]);
      indexMove(heap[slot], slot);
      slot /= 2;
    }
    heap[slot] = std::move(node);
    indexMove(heap[slot], slot);
  }

  // Among the slot and its two children the first-ranking one moves up; on equal priorities
  // the child is picked.
  void siftDown(int slot) {
    HeapNode node = std::move(heap[slot]);
    for (;;) {
      const int left = slot * 2, right = left + 1;
      const P* best = &node.Priority;
      int pick = slot;
      if (left <= size && ranksBefore(heap[left].Priority, *best)) {
        pick = left;
        best = &heap[left].Priority;
      }
      if (right <= size && ranksBefore(heap[right].Priority, *best)) pick = right;
      if (pick == slot) break;
      heap[slot] = std::move(heap[pick]);
      indexMove(heap[slot], slot);
      slot = pick;
    }
    heap[slot] = std::move(node);
    indexMove(heap[slot], slot);
  }

  void raiseIfChanged(const V& oldHead) {
    if (!FirstElementChanged) return;
    const V newHead = size > 0 ? heap[1].Value : V{};
    if (!(oldHead == newHead)) FirstElementChanged({oldHead, newHead});
  }

  std::vector<HeapNode> heap;
  HeapNode placeHolder{};
  int size = 0;
  // Indexed queues only: key -> handle, handle -> heap slot, and handles free for reuse.
  SlotIndex<K> handleOf;
  std::vector<int> slotOfHandle;
  std::vector<int> freeHandles;
};
