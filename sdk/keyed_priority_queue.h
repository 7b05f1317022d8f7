// A keyed binary min-heap (smallest priority first) that tells when its head changes.
#pragma once

#include <cstddef>
#include <functional>
#include <unordered_map>
#include <vector>

// Old and new first value of a queue whose head just changed.
template <class V>
struct KeyedPriorityQueueHeadChangedEventArgs {
  V OldFirstElement{};
  V NewFirstElement{};
};

// Keys are unique: enqueueing a key that is already queued replaces its entry. An index from
// key to heap slot makes Remove(key) logarithmic instead of a scan. The empty queue answers
// Dequeue, Peek and Remove with a default value. Not thread-safe: the caller holds the lock.
template <class K, class V, class P>
class KeyedPriorityQueue {
 public:
  struct HeapNode {
    K Key{};
    V Value{};
    P Priority{};
  };
  using HeadChanged = std::function<void(const KeyedPriorityQueueHeadChangedEventArgs<V>&)>;

  KeyedPriorityQueue() : heap(1) {}  // slot 0 is the placeholder; the heap starts at slot 1

  // Raised after an operation whose result has a different first value.
  HeadChanged FirstElementChanged;

  int Count() const { return size; }
  bool Contains(const K& key) const { return slotOf.contains(key); }

  void Enqueue(const K& key, V value, P priority) {
    if (Contains(key)) Remove(key);
    V oldHead = firstValue();
    ++size;
    if (static_cast<std::size_t>(size) >= heap.size()) heap.resize(heap.size() * 2);
    int slot = size;
    while (slot > 1 && ranksBefore(priority, heap[slot / 2].Priority)) {
      place(slot, std::move(heap[slot / 2]));
      slot /= 2;
    }
    place(slot, HeapNode{key, std::move(value), priority});
    raiseIfChanged(oldHead);
  }

  V Dequeue() {
    if (size == 0) return V{};
    V oldHead = heap[1].Value;
    takeOut(1);
    raiseIfChanged(oldHead);
    return oldHead;
  }

  V Peek() const { return size == 0 ? V{} : heap[1].Value; }
  // Priority of the first entry; only meaningful when Count() > 0.
  P PeekPriority() const { return size == 0 ? P{} : heap[1].Priority; }

  V Remove(const K& key) {
    auto it = slotOf.find(key);
    if (it == slotOf.end()) return V{};
    V oldHead = firstValue();
    const int slot = it->second;
    V kept = heap[slot].Value;
    takeOut(slot);
    raiseIfChanged(oldHead);
    return kept;
  }

  void Clear() {
    heap.assign(1, HeapNode{});
    slotOf.clear();
    size = 0;
  }

 private:
  // Smaller due first; equal priorities rank first too, so there is no FIFO among equals.
  static bool ranksBefore(const P& a, const P& b) { return !(b < a); }

  V firstValue() const { return size == 0 ? V{} : heap[1].Value; }

  void place(int slot, HeapNode node) {
    slotOf[node.Key] = slot;
    heap[slot] = std::move(node);
  }

  // Moves the last node into `slot`, frees the last slot and restores the order there.
  void takeOut(int slot) {
    slotOf.erase(heap[slot].Key);
    const int last = size;
    if (slot != last) {
      heap[slot] = std::move(heap[last]);
      slotOf[heap[slot].Key] = slot;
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
      place(slot, std::move(heap[slot / 2]));
      slot /= 2;
    }
    place(slot, std::move(node));
  }

  void siftDown(int slot) {
    for (;;) {
      int pick = slot;
      const int left = slot * 2, right = left + 1;
      if (left <= size && ranksBefore(heap[left].Priority, heap[pick].Priority)) pick = left;
      if (right <= size && ranksBefore(heap[right].Priority, heap[pick].Priority)) pick = right;
      if (pick == slot) return;
      std::swap(heap[slot], heap[pick]);
      slotOf[heap[slot].Key] = slot;
      slotOf[heap[pick].Key] = pick;
      slot = pick;
    }
  }

  void raiseIfChanged(const V& oldHead) {
    V newHead = firstValue();
    if (FirstElementChanged && !(oldHead == newHead)) {
      FirstElementChanged({oldHead, newHead});
    }
  }

  std::vector<HeapNode> heap;
  HeapNode placeHolder{};
  std::unordered_map<K, int> slotOf;
  int size = 0;
};
