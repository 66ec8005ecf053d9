#pragma once
// The undo and redo history of the current image: named steps, each able to
// put back the state before it and the state after it.
//
// A step is recorded once its edit is done; recording drops every step that
// could still be redone. Steps with the same non-empty merge key in a row
// become one step (the first one's undo, the last one's redo), until an undo,
// a redo, clear() or endMerge() closes the run. Changes that an undo or redo
// makes while it runs are not recorded again. At most `limit` steps are kept;
// the oldest go first. Choosing another image clears the history.
//
// The menu texts are "Undo NAME" / "Redo NAME", and plain "Undo" / "Redo"
// when there is nothing to undo or redo.

#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace trimlet {

struct EditStep {
  std::string name;  // "Move Photo 2", "Tolerance"
  std::function<void()> undo;
  std::function<void()> redo;
  std::string mergeKey;  // empty: never merged
};

// A step that puts back whole snapshots of a state: `apply` receives
// `before` on undo and `after` on redo. State is any copyable value: the
// page's boxes, the crop settings, or both together.
template <typename State>
EditStep snapshotStep(std::string name, State before, State after,
                      std::function<void(const State&)> apply, std::string mergeKey = {}) {
  EditStep step;
  step.name = std::move(name);
  step.undo = [apply, before = std::move(before)] { apply(before); };
  step.redo = [apply, after = std::move(after)] { apply(after); };
  step.mergeKey = std::move(mergeKey);
  return step;
}

class EditHistory {
 public:
  static constexpr std::size_t kDefaultLimit = 100;
  explicit EditHistory(std::size_t limit = kDefaultLimit) : limit_(limit < 1 ? 1 : limit) {}

  // An edit that has just been done. Ignored while an undo or redo runs, and
  // when either function is missing.
  void record(EditStep step);
  // Put back the state before the last step / after the step last undone;
  // false when there is none.
  bool undo();
  bool redo();
  void clear();
  // The next step starts a new one even when its merge key matches.
  void endMerge() { mergeOpen_ = false; }

  bool canUndo() const { return !done_.empty(); }
  bool canRedo() const { return !undone_.empty(); }
  std::size_t undoCount() const { return done_.size(); }
  std::size_t redoCount() const { return undone_.size(); }
  std::string undoText() const;
  std::string redoText() const;

 private:
  std::deque<EditStep> done_;
  std::vector<EditStep> undone_;
  std::size_t limit_;
  bool mergeOpen_ = false;
  bool applying_ = false;
};

}  // namespace trimlet
