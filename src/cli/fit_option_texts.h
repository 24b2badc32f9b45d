// The options that shape one fit as text, as the command line and a plan's columns give
// them, kept so until every one has been checked.
#pragma once

#include <string>
#include <vector>

namespace tavrel::cli {

// Each option's text, starting as its default, which the help shows.
struct FitOptionTexts {
    std::string hours;
    std::string temperature;
    std::string solute;
    bool descending = false;
    bool sliceLengthGiven = false; // equal slices asked for, even beside columns of depths
    std::string model;
    std::string sliceLength;
    std::vector<std::string> range; // LO HI, when given
    std::string temperatureLaw;     // empty: the model's own
    std::string givenCoefficient;   // empty: the solute's
    // How the measured file is read; empty: not given.
    bool table = false;
    std::string valueColumn;
    std::string fromColumn;
    std::string toColumn;
    std::string depthColumn;
    std::string thicknessColumn;
    std::string excludeColumn;
    std::string excludeRows;
    std::string depthUnit;
    std::string sheet;
    std::string delimiter;
    std::string encoding;
    bool decimalComma = false;
    bool header = false;
    bool noHeader = false;
    std::string headerRow; // the row number of a table's header
    std::string levels;    // "HIGH,LOW", either of them "fit"
    bool fitLevels = false;
    std::string uncertainty;       // one standard uncertainty for every value
    std::string uncertaintyColumn; // or a table's column of them
    std::string specimenLength;
    std::string stepAt;
};

} // namespace tavrel::cli
