#pragma once

// A deck run through the real nec2c and its output read back, for the tests
// that check the simulation against physics with decks of their own.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <optional>
#include <string>
#include <utility>

#include "nec/nec_output.h"
#include "presentation/refusal_text.h"
#include "analysis/simulation_runs.h"
#include "nec/nec_runner.h"

namespace korvatin::sim::testing {

// What nec2c made of the deck; nothing when nec2c failed or its output
// could not be read, which is recorded as a failure of the test with
// nec2c's or the reader's reason.
inline std::optional<NecOutput> RunNec2c(const QString &deck)
{
    Nec2cRunner runner;
    const RunOutcome run = RunDeckBlocking(runner, deck);
    if (!run.ok) {
        ADD_FAILURE() << "nec2c did not run the deck: " << present::FailureText(run.failure);
        return std::nullopt;
    }
    const QByteArray text = run.output.toLatin1();
    ReadResult read = ReadNecOutput({text.constData(), std::size_t(text.size())});
    if (!read.output)
        ADD_FAILURE() << "nec2c's output could not be read: " << present::FailureText(read.failure);
    return std::move(read.output);
}

inline std::optional<NecOutput> RunNec2c(const std::string &deck)
{
    return RunNec2c(QString::fromStdString(deck));
}

} // namespace korvatin::sim::testing
