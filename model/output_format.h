#pragma once
// The formats of the report files, each said once: its word on the command line, the
// extension of a stand's report files and its label in the window. A new format is a row
// here, its writer, and a case in each switch over the formats, which the compiler asks for.

namespace grove {

enum class OutputFormat { Text, Csv };

struct OutputFormatFacts {
  OutputFormat format;
  const char* word;       // grove-batch --format text
  const char* extension;  // of a stand's report files: ".txt"
};

inline constexpr OutputFormatFacts kOutputFormats[] = {
    {OutputFormat::Text, "text", ".txt"},
    {OutputFormat::Csv, "csv", ".csv"},
};

constexpr const OutputFormatFacts& FactsOf(OutputFormat format) {
  for (const OutputFormatFacts& facts : kOutputFormats)
    if (facts.format == format) return facts;
  return kOutputFormats[0];
}

}  // namespace grove
