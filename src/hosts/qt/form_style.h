#pragma once

class QApplication;
class QWidget;

/// Gives the native controls of every form the look of the movies around them: the movies'
/// night-club palette, rounded panels and their sans-serif face.
void applyFormStyle(QApplication& app);

/// Makes the caption of every button and check box of `form` fit its control: a caption wider
/// than its box is drawn in a smaller size, down to a floor that stays readable.
void fitCaptions(QWidget& form);

/// The caption's width in pixels at the control's font, with the room its frame takes.
int captionWidth(const QWidget& control);
