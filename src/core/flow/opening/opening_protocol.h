#pragma once
// A test that keeps a protocol: the proof at opening that the protocol can
// be written, and the identification of the person (the name the protocol
// workbook is named after).
#include "core/flow/record/room.h"
#include "core/ports/dialogs.h"

#include <QString>
#include <optional>

namespace kx::flow {

// The name without the characters a file name cannot hold:
// * ? : / \ | > < and the quotes " “ ” « ».
QString withoutForbiddenCharacters(const QString& answer);

// An answer is taken when it is not blank, its cleaned form is not blank, has
// at least three characters and does not begin with ".".
bool isAcceptableName(const QString& answer);

// The input box of the identification, in the language of the settings.
ports::InputRequest identificationRequest(text::Language language);

// Asks until an acceptable name is given; Cancel asks again. Returns the
// cleaned name.
QString askProtocolName(ports::Dialogs& dialogs, text::Language language);

// Identification: Protok, P_num 1, EX_ver, and protocol row 0 (the name, the
// date and time, the workbook's path).
void identifyPerson(SessionContext& session);

// True when a file can be created in the folder (an empty folder name is the
// current folder).
bool folderIsWritable(const QString& folder);

// Why a protocol test cannot be opened, or nothing when it can: the protocol
// workbook is written beside the test, so its folder must be writable. No
// spreadsheet application is needed, so the workbook is always ".xlsx".
std::optional<ports::Message> protocolRefusal(const QString& FilenamePath);

} // namespace kx::flow
