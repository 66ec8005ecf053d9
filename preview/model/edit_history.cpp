// The undo and redo history of the current image.
#include "preview/model/edit_history.h"

namespace trimlet {
namespace {

// Clears a flag when it goes out of scope, also when the step throws.
class Applying {
 public:
  // Sets the flag for the guard's lifetime and clears it on destruction, even if the step throws.
  explicit Applying(bool& flag) : flag_(flag) { flag_ = true; }
  ~Applying() { flag_ = false; }
  Applying(const Applying&) = delete;
  Applying& operator=(const Applying&) = delete;

 private:
  bool& flag_;
};

}  // namespace

void EditHistory::record(EditStep step) {
  // While an undo or redo runs, applying_ is set, so the changes it makes do not add a step or
  // clear the redo list.
  if (applying_ || !step.undo || !step.redo) return;
  // Any new edit, merged or not, drops every step that could still be redone.
  undone_.clear();
  // Merging keeps the first step's undo and replaces its redo and name, so one undo goes back to
  // before the whole run.
  if (mergeOpen_ && !done_.empty() && !step.mergeKey.empty() &&
      done_.back().mergeKey == step.mergeKey) {
    done_.back().redo = std::move(step.redo);
    done_.back().name = std::move(step.name);
    return;
  }
  done_.push_back(std::move(step));
  while (done_.size() > limit_) done_.pop_front();
  mergeOpen_ = true;
}

bool EditHistory::undo() {
  if (applying_ || done_.empty()) return false;
  mergeOpen_ = false;
  // The step is taken off the list before it runs, so calls made during the undo see it gone.
  EditStep step = std::move(done_.back());
  done_.pop_back();
  {
    Applying guard(applying_);
    step.undo();
  }
  undone_.push_back(std::move(step));
  return true;
}

bool EditHistory::redo() {
  if (applying_ || undone_.empty()) return false;
  mergeOpen_ = false;
  EditStep step = std::move(undone_.back());
  undone_.pop_back();
  {
    Applying guard(applying_);
    step.redo();
  }
  done_.push_back(std::move(step));
  return true;
}

void EditHistory::clear() {
  done_.clear();
  undone_.clear();
  mergeOpen_ = false;
}

std::string EditHistory::undoText() const {
  return done_.empty() ? "Undo" : "Undo " + done_.back().name;
}

std::string EditHistory::redoText() const {
  return undone_.empty() ? "Redo" : "Redo " + undone_.back().name;
}

}  // namespace trimlet
