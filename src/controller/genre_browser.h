#pragma once

class Engine;

/// The text the genre box offers for the search, and the search box's hint.
inline constexpr const char* kSearchEntry = "Search...";
inline constexpr const char* kSearchHint = "Enter Search Text...";

/// The controller window's set-up: rate texts, shape, place and the age filter's entries.
void frmController_Load(Engine& dj);
/// The genre browser: shows the search fields for "Search...", otherwise lists the chosen
/// genre's (or CD drive's) songs, videos and mixes in the pick list.
void cboGenres_Click(Engine& dj);
/// Clears the search box's hint when the user clicks into it; true when it did, and the box
/// then takes the focus and the typing colour.
bool txtSearchMusic_Click(Engine& dj);
