/*
 * Test doubles for the platform interfaces: the prompter and the chooser record every call and
 * answer from queues that the test fills, front first.
 */
#include "support/fakes.h"

void ScriptedPrompter::message(const QString& text, const QString& title, MessageIcon icon) {
    shown.append({text, title, icon, false});
}

bool ScriptedPrompter::ask(const QString& text, const QString& title, MessageIcon icon) {
    // The question is recorded before whileAsking runs, so the callback already finds it in
    // `shown`.
    shown.append({text, title, icon, true});
    if (whileAsking) whileAsking();
    // With the script exhausted, every question is answered false.
    return answers.isEmpty() ? false : answers.takeFirst();
}

QStringList ScriptedPrompter::texts() const {
    QStringList out;
    for (const Shown& s : shown)
        out.append(s.text);
    return out;
}

QString ScriptedChooser::chooseOpenFile(const QString& title, const QString&, const QString&) {
    titles.append(title);
    // An empty script gives a null string, as a cancelled dialog would.
    return answers.isEmpty() ? QString() : answers.takeFirst();
}

QString ScriptedChooser::chooseSaveFile(const QString& title, const QString& offered,
                                        const QString&) {
    titles.append(title);
    // Only save dialogs record the offered path.
    suggested.append(offered);
    return answers.isEmpty() ? QString() : answers.takeFirst();
}
