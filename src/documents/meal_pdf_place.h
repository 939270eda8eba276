// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The name the meal's PDF is offered under: repas.pdf.
QString MealPdfName();

// Where the meal's PDF is proposed: repas.pdf in the user's documents folder, or in the home
// folder while there is no documents folder yet, which is not made for the user.
QString ProposedMealPdfPath();

// path as the meal's PDF is written: with ".pdf" at the end unless it has it already, in any case
// (".PDF" stays). A name with a dot of its own, "repas de M. Dupont", gets it too.
QString WithPdfSuffix(const QString& path);

// The name the meal's own file is offered under: repas.tavelo.
QString MealFileName();

// Where the meal's file is proposed, and where a meal file is looked for first: the folder of
// ProposedMealPdfPath.
QString ProposedMealFilePath();

// path as the meal's file is written: with ".tavelo" at its end, as WithPdfSuffix does.
QString WithMealFileSuffix(const QString& path);
