// What every reading of a fleet sheet keeps to, whatever its input: the
// records it hands on stay within a sheet's limits; a fault aborts with
// what was found.
#pragma once

#include "sheets/csv.h"

#include <cstdio>
#include <cstdlib>

namespace sheet_fuzzing {

inline void expect(bool holds, const char *what)
{
    if (!holds) {
        std::fprintf(stderr, "%s\n", what);
        std::abort();
    }
}

// A sink that checks each record against the limits and keeps its fields.
inline cli::RecordSink keeping(std::vector<QStringList> &records)
{
    return [&records](cli::CsvRecord &&record) {
        expect(record.fields.size() <= cli::kMostCsvFields, "a record with more fields than a sheet has");
        for (qsizetype i = 0; i < record.fields.size(); ++i)
            expect(record.fields.at(i).toUtf8().size() <= cli::kMostCsvCellBytes, "a field longer than a cell");
        expect(qsizetype(records.size()) < cli::kMostCsvRecords, "more records than a sheet has");
        records.push_back(record.fields.toList());
        return true;
    };
}

} // namespace sheet_fuzzing
