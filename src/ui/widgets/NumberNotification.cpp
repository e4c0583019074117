/*
 * Keeps the values of named notes and carries each change up to the parents they name. The changed
 * note is set first, so its callback runs before those of its parents; ChangeParents then calls
 * ChangeNoteValue on each parent, which recurses until a note has none. Parents are looked up by
 * name at each change, so one that is not in the list is skipped, and nothing passes through it to
 * its own parents.
 */
#include "src/ui/widgets/NumberNotification.h"

#include <algorithm>

void NumberNotification::Note::SetCurrentValue(float value) {
    currentValue = std::max(0.f, value);
    // Runs even when the value comes out the same, as when a note at 0 is lowered again.
    if (OnValueChange) OnValueChange();
}

NumberNotification::Note* NumberNotification::Find(const std::string& nameNote) const {
    auto found = std::find_if(listNotes.begin(), listNotes.end(),
                              [&](const NotePtr& note) { return note && note->nameNote == nameNote; });
    return found == listNotes.end() ? nullptr : found->get();
}

bool NumberNotification::Contains(const Note* note) const {
    return note && std::any_of(listNotes.begin(), listNotes.end(), [&](const NotePtr& n) { return n.get() == note; });
}

void NumberNotification::ChangeParents(const Note& note, float deltaValue) {
    // A copy, in case a value callback edits the list of parents.
    std::vector<std::string> parents = note.parentNamesList;
    for (const std::string& parent : parents) ChangeNoteValue(parent, deltaValue);
}

void NumberNotification::Assign(Note& note, float value) {
    float old = note.CurrentValue();
    note.SetCurrentValue(value);
    // Going from 3 to 5 sends 2 up; asking for -2 stores 0 here but sends -5 up.
    ChangeParents(note, value - old);
}

float NumberNotification::GetChildValue(const std::string& nameNote) const {
    const Note* note = Find(nameNote);
    return note ? note->CurrentValue() : 0.f;
}

bool NumberNotification::ChangeNoteValue(const std::string& nameNote, float deltaValue) {
    Note* note = Find(nameNote);
    if (!note) return false;
    note->SetCurrentValue(note->CurrentValue() + deltaValue);
    ChangeParents(*note, deltaValue);
    return true;
}

bool NumberNotification::SetNoteValue(const std::string& nameNote, float value) {
    Note* note = Find(nameNote);
    if (!note) return false;
    Assign(*note, value);
    return true;
}

bool NumberNotification::SetNoteValue(const NotePtr& _note, float value) {
    // Matches the object itself, so null or another note of the same name is refused.
    if (!Contains(_note.get())) return false;
    Assign(*_note, value);
    return true;
}

bool NumberNotification::ResetNoteValue(const std::string& nameNote) {
    Note* note = Find(nameNote);
    if (!note) return false;
    Assign(*note, 0);
    return true;
}

bool NumberNotification::ResetNoteValue(const NotePtr& _note) {
    if (!Contains(_note.get())) return false;
    Assign(*_note, 0);
    return true;
}

bool NumberNotification::RemoveNote(const std::string& nameNote) {
    Note* note = Find(nameNote);
    if (!note) return false;
    // Cleared first so that the reset below is silent for this note, while its parents still
    // report their change.
    note->OnValueChange = nullptr;
    // Must come before the parent list is cleared, since the reset uses it to find whose totals to
    // lower.
    ResetNoteValue(nameNote);
    note->parentNamesList.clear();
    std::erase_if(listNotes, [&](const NotePtr& n) { return n.get() == note; });
    return true;
}

bool NumberNotification::AddNote(NotePtr note) {
    // Names must be unique because Find returns the first match. A note added with a value already
    // set does not raise its parents.
    if (!note || Find(note->nameNote)) return false;
    listNotes.push_back(std::move(note));
    return true;
}

void NumberNotification::RemoveAllChildrenOfNote(const Note& note) {
    // Only direct children go; notes that name those children as parents stay in the list.
    std::erase_if(listNotes, [&](const NotePtr& n) {
        const std::vector<std::string>& parents = n->parentNamesList;
        return std::find(parents.begin(), parents.end(), note.nameNote) != parents.end();
    });
}

void NumberNotification::ClearAllNote() { listNotes.clear(); }
