#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

// A tree of number badges: each note holds a value of 0 or more, and a note may name parent notes
// that count it (a menu entry's badge sums the badges of its sub-entries). Every change of a note is
// passed up to its parents by name, so the parent links must form no cycle.
class NumberNotification {
public:
    class Note {
    public:
        Note() = default;
        explicit Note(std::string name, std::vector<std::string> parents = {})
            : nameNote(std::move(name)), parentNamesList(std::move(parents)) {}

        // Called after every change of the value.
        std::function<void()> OnValueChange;
        std::string nameNote;

        float CurrentValue() const { return currentValue; }
        // Clamps to 0 or more and calls OnValueChange; the parents are not told.
        void SetCurrentValue(float value);

        std::vector<std::string> parentNamesList;

    private:
        float currentValue = 0;
    };
    using NotePtr = std::shared_ptr<Note>;

    // 0 when no note has the name.
    float GetChildValue(const std::string& nameNote) const;
    // Each returns false, changing nothing, when the note is not in the list. Parents change by the
    // same amount as asked of the note, before it is clamped.
    bool ChangeNoteValue(const std::string& nameNote, float deltaValue);
    bool SetNoteValue(const std::string& nameNote, float value);
    bool SetNoteValue(const NotePtr& _note, float value);
    bool ResetNoteValue(const std::string& nameNote);
    bool ResetNoteValue(const NotePtr& _note);
    // Takes the note's value out of its parents, then drops the note (its callback first).
    bool RemoveNote(const std::string& nameNote);
    // False when a note of that name is already there.
    bool AddNote(NotePtr note);
    // Drops every note that names this one as a parent, leaving all values as they are.
    void RemoveAllChildrenOfNote(const Note& note);
    // Empties the list without any callback.
    void ClearAllNote();

    std::vector<NotePtr> listNotes;

private:
    Note* Find(const std::string& nameNote) const;
    bool Contains(const Note* note) const;
    // Sets the note's value and passes the difference (new value asked minus old) to its parents.
    void Assign(Note& note, float value);
    void ChangeParents(const Note& note, float deltaValue);
};
