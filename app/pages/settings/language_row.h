#pragma once

class ListItem;
class SettingsRows;

// The language row: the stored choice by its name, and a dialog of Default and the seven
// locales that writes the chosen locale's text (none for Default, and for a dismissed dialog).
ListItem* languageRow(SettingsRows& rows);
