/*
 * Fits files in groups that share one factor, in passes over the whole batch. Grouping and the
 * checks on the inputs alone come first, then each group is read into parallel vectors, and only
 * after the last group is read does fitting begin. A group's runs go together into the search for
 * the factor, and each run is then finished on its own into its report. Errors caught for one file
 * go into its report, while a group that cannot share a factor ends the call with a FitError.
 */
#include "group_fit.h"

#include "file_access.h"
#include "file_and_sheet_name.h"
#include "fit_quality.h"
#include "measured_loading.h"
#include "number_text.h"
#include "run_error.h"
#include "shared_fit.h"
#include "workbook_sheet.h"

#include <map>
#include <memory>

namespace tavrel::cli {

namespace {

// A group's files, by their place in the batch.
std::map<std::string, std::vector<std::size_t>> Members(const std::vector<std::string>& groups,
                                                        std::size_t files)
{
    // The map sorts by name, so groups are checked, read and fitted in that order, not the
    // batch's. A file past the end of `groups` falls under the empty name: four files with the
    // groups b, a, b give "" {3}, a {1} and b {0, 2}. No member list is empty.
    std::map<std::string, std::vector<std::size_t>> members;
    for (std::size_t i = 0; i < files; ++i) {
        members[i < groups.size() ? groups[i] : std::string()].push_back(i);
    }
    return members;
}

std::string GroupName(const std::string& group)
{
    return group.empty() ? std::string("of all the files") : Quoted(group);
}

// What the inputs alone decide, before any file is read.
void CheckGroupInputs(const std::string& group, const std::vector<std::size_t>& members,
                      const std::vector<FitInputs>& inputs)
{
    if (members.size() < 2) {
        throw FitError(
            "--shared-factor: the group " + GroupName(group) + " holds one file, " +
            Quoted(SpecimenName(inputs[members.front()].file, inputs[members.front()].namedSheet)) +
            ": a shared factor needs two or more");
    }
    // Uncertainties come in two ways, stated for the file or as a column of its table, and either
    // one makes the file weighted.
    const auto weighted = [](const FitInputs& file) {
        const MeasuredForm& form = file.measured;
        return form.uncertainty.has_value() ||
               (form.table && form.table->request.columns.uncertainty.has_value());
    };
    const FitInputs& first = inputs[members.front()];
    for (const std::size_t i : members) {
        if (weighted(inputs[i]) != weighted(first)) {
            throw FitError("--shared-factor: the group " + GroupName(group) +
                           " gives the values' uncertainties for some files and not for "
                           "others: give them for all, or for none");
        }
        const SearchRange& range = inputs[i].model.range;
        if (range.low != first.model.range.low || range.high != first.model.range.high) {
            throw FitError("--shared-factor: the group " + GroupName(group) +
                           " searches its files on different ranges: give them one --range");
        }
    }
}

// A group read and set up: each file's report, sources and run.
struct ReadGroup {
    // Members, reports, readers, sources and names run in step, one entry per file. `runs` gains
    // an entry only when PrepareFit succeeds, so its indices match the others only while
    // `complete` holds.
    std::vector<std::size_t> members;
    std::vector<FileReport> reports;
    // Held by pointer so that a reader keeps its address when the vector grows or the group is
    // moved: the sources are made from a reference into it.
    std::vector<std::unique_ptr<MeasuredFileRead>> readers;
    std::vector<FitSources> sources;
    std::vector<TFitRun> runs;
    std::vector<std::string> names;
    bool complete = true;
};

ReadGroup Read(const std::vector<std::size_t>& members, const std::vector<FitInputs>& inputs,
               const FileOutputs& outputs, FileReader& files)
{
    ReadGroup group;
    group.members = members;
    for (const std::size_t i : members) {
        FileReport& report = group.reports.emplace_back();
        report.file = inputs[i].file;
        report.sheet = inputs[i].namedSheet;
        group.names.push_back(SpecimenName(inputs[i].file, inputs[i].namedSheet));
        const auto& reader = group.readers.emplace_back(
            std::make_unique<MeasuredFileRead>(outputs.forReport, files));
        FitSources& sources = group.sources.emplace_back(SourcesOf(inputs[i], reader->Reader()));
        sources.workbooks = ReadWorkbookSheet;
        StagingWriter stage(report.staged);
        FileWriter& written =
            outputs.fittedFiles != nullptr ? *outputs.fittedFiles : static_cast<FileWriter&>(stage);
        // An error here is this file's alone: the loop goes on and still reads the rest of the
        // group.
        CatchInto(report, [&] {
            group.runs.push_back(PrepareFit(sources, {.decimalSeparator = outputs.decimalSeparator},
                                            ReportSinks(report, outputs, written)));
        });
        report.sha256 = reader->Digest();
        group.complete = group.complete && report.Fitted();
    }
    return group;
}

// Every file but the failed ones says why it was not fitted.
void LeaveUnfitted(ReadGroup& group, const std::string& why)
{
    for (FileReport& report : group.reports) {
        if (report.Fitted()) {
            report.error = why;
        }
    }
}

// Needs a complete group, since runs[k] is taken as the run of members[k]. The runs are moved out,
// so a group can be fitted only once.
void FitGroup(ReadGroup& group, const std::string& name, const std::vector<FitInputs>& inputs,
              const FileOutputs& outputs)
{
    SharedFactor shared;
    try {
        shared = FitSharedFactor(group.runs, group.names);
    } catch (const FitError& error) {
        LeaveUnfitted(group, error.what());
        return;
    }
    const std::string note = DisagreementNote(shared, group.names);
    // Each report carries the group's result without the list of specimens; its own entry goes
    // into `alone`, so the list is not repeated in every record.
    SharedFactor series = shared;
    series.specimens.clear();
    for (std::size_t k = 0; k < group.members.size(); ++k) {
        FileReport& report = group.reports[k];
        const FitInputs& file = inputs[group.members[k]];
        StagingWriter stage(report.staged);
        FileWriter& files =
            outputs.fittedFiles != nullptr ? *outputs.fittedFiles : static_cast<FileWriter&>(stage);
        CatchInto(report, [&] {
            const NumberFormat format{.decimalSeparator = outputs.decimalSeparator};
            FitOutcome outcome = FinishFit(std::move(group.runs[k]), group.sources[k], format,
                                           ReportSinks(report, outputs, files));
            // The misfit and the range end are the file's own, the interval is the group's. Both
            // are read from the outcome before it is moved into CompleteReport.
            FitQuality quality;
            quality.rmsMisfit = RmsMisfit(outcome.run);
            quality.interval = shared.interval;
            quality.rangeEnd = ReportedRangeEnd(outcome.run);
            CompleteReport(report, std::move(outcome), quality, file, outputs, files);
            // Reached only when finishing did not throw, so a file that fails there gets neither
            // the note nor the shared record.
            if (!note.empty()) {
                report.notes.push_back(note);
            }
            report.shared =
                SharedRecord{.group = name, .alone = shared.specimens[k], .series = series};
        });
    }
}

} // namespace

std::vector<FileReport> FitGroups(const std::vector<FitInputs>& inputs,
                                  const std::vector<std::string>& groups,
                                  const FileOutputs& outputs, FileReader& measured)
{
    const auto members = Members(groups, inputs.size());
    for (const auto& [name, files] : members) {
        CheckGroupInputs(name, files, inputs);
    }
    // Every group is read and checked before any is fitted, so that a refused group leaves
    // nothing fitted.
    std::vector<std::pair<std::string, ReadGroup>> read;
    for (const auto& [name, files] : members) {
        ReadGroup group = Read(files, inputs, outputs, measured);
        // An incomplete group lacks a run for some file, so it is not checked; it is kept, and its
        // files get their reason in the next loop. A throw from the check leaves the whole call.
        if (group.complete) {
            CheckSharedFit(group.runs, group.names);
        }
        read.emplace_back(name, std::move(group));
    }
    std::vector<FileReport> reports(inputs.size());
    for (auto& [name, group] : read) {
        if (group.complete) {
            FitGroup(group, name, inputs, outputs);
        } else {
            // The first failed file in batch order is the one named; failed files keep their own
            // messages.
            std::string failed;
            for (const FileReport& report : group.reports) {
                if (!report.Fitted() && failed.empty()) {
                    failed = SpecimenName(report.file, report.sheet);
                }
            }
            LeaveUnfitted(group, "not fitted: its group's shared factor needs every file, and " +
                                     Quoted(failed) + " failed");
        }
        // Each file index is in exactly one group, so every slot is filled once and the result
        // follows the order of `inputs`.
        for (std::size_t k = 0; k < group.members.size(); ++k) {
            reports[group.members[k]] = std::move(group.reports[k]);
        }
    }
    return reports;
}

std::vector<FileReport> FitGroups(const std::vector<FitInputs>& inputs,
                                  const std::vector<std::string>& groups,
                                  const FileOutputs& outputs)
{
    LockedRead disk;
    return FitGroups(inputs, groups, outputs, disk);
}

} // namespace tavrel::cli
