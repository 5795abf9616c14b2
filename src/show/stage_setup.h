#pragma once

#include <QString>

class Engine;

/// Loads the stage movie and hands it the default profile's DJ, the backgrounds and the logos.
void DJScreenSetup(Engine& dj);

/// Entry `intPack` (0-based) of the pack suffix of `strXML`, spaces trimmed; empty past the end.
QString GetPacks(const QString& strXML, int intPack);
/// The keys of the scene pack, respectively the logo pack, `strPack`, joined with ";".
QString GetBackGrounds(Engine& dj, const QString& strPack);
QString GetLogos(Engine& dj, const QString& strPack);
/// Fill the sound-effect, voice and transition lists and their counts from the pack `strPack`.
void GetFX(Engine& dj, const QString& strPack);
void GetVoice(Engine& dj, const QString& strPack);
void GetTransition(Engine& dj, const QString& strPack);
/// Fills the party-effect list with the video files of the program's effects folder.
void GetEffects(Engine& dj);
/// Fills the controller's word and sound lists from the voice and sound-effect packs.
void PopulateSoundLists(Engine& dj);

/// May move the stage to another random background.
void SetRandomBackground(Engine& dj);
