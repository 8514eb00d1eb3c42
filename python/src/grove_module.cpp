// The engine's tables to and from Python. A table crosses as (name, [column, ...]), each
// column as (name, kind, values, missing): kind "i" with an int64 array, "f" with a float64
// array, "s" with a list of str on the way in and (categories, int32 codes) on the way out,
// which pandas turns into a column of str without a Python object per row being made here;
// "c" (categories, int32 codes) for a category column, which stays a pandas categorical.
// `missing` is None or a uint8 array. Arrays out take over the engine's vectors, uncopied.
//
// The runs go on a thread of their own while the calling thread, the GIL released, waits for
// them and looks for Ctrl-C now and then: an interrupt stops the run and raises
// KeyboardInterrupt once its threads are done and what it held is freed. Memory that runs out
// raises MemoryError.

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <unordered_map>

#include "grove/engine.h"
#include "grove/engine_files.h"
#include "grove/watched_run.h"

namespace py = pybind11;
using namespace grove::engine;

namespace {

// Copies the values into a vector of the engine's own, so nothing refers to Python memory once the
// GIL is released. The cast is forced: a float64 2.7 read as int64 becomes 2. An array of several
// dimensions is flattened row by row, since size() counts all its elements.
template <class T>
std::vector<T> VectorOf(const py::handle& values) {
  // The c_style flag makes ensure copy a strided or Fortran-ordered array into one contiguous
  // block, which the pointer range below relies on. On failure ensure clears the Python error and
  // returns an empty handle, hence the test.
  const auto array = py::array_t<T, py::array::c_style | py::array::forcecast>::ensure(values);
  if (!array) throw py::type_error("a column's values must be an array of numbers");
  return std::vector<T>(array.data(), array.data() + array.size());
}

Table TableFrom(const py::handle& description) {
  const py::tuple table = description.cast<py::tuple>();
  Table result;
  result.name = table[0].cast<std::string>();
  for (const py::handle item : table[1].cast<py::list>()) {
    const py::tuple column = item.cast<py::tuple>();
    // The reference holds only until the next emplace_back, which may move the columns; each pass
    // finishes with its own column first.
    Column& c = result.columns.emplace_back();
    c.name = column[0].cast<std::string>();
    const std::string kind = column[1].cast<std::string>();
    if (kind == "i") {
      c.kind = ColumnKind::kInteger;
      c.integers = VectorOf<std::int64_t>(column[2]);
    } else if (kind == "f") {
      c.kind = ColumnKind::kReal;
      c.reals = VectorOf<double>(column[2]);
    } else {
      // Every kind other than "i" and "f" is read as text, so its values must cast to a list of
      // str.
      c.kind = ColumnKind::kText;
      c.texts = column[2].cast<std::vector<std::string>>();
    }
    // An empty mask counts as no mask, whatever the column's length. Otherwise it needs one entry
    // per row: 2 entries for 3 values raise ValueError.
    if (!column[3].is_none()) c.missing = VectorOf<std::uint8_t>(column[3]);
    if (!c.missing.empty() && c.missing.size() != c.size())
      throw py::value_error("column " + c.name + ": the missing mask has another length");
  }
  return result;
}

// The array owns the vector from now on.
template <class T>
py::array_t<T> ArrayOf(std::vector<T>&& values) {
  auto* owned = new std::vector<T>(std::move(values));
  py::capsule owner(owned, [](void* vector) { delete static_cast<std::vector<T>*>(vector); });
  return py::array_t<T>(static_cast<py::ssize_t>(owned->size()), owned->data(), owner);
}

py::tuple TextColumn(const Column& column) {
  std::unordered_map<std::string_view, std::int32_t> codes;
  py::list categories;
  std::vector<std::int32_t> coded(column.texts.size());
  for (std::size_t row = 0; row < column.texts.size(); ++row) {
    if (column.IsMissing(row)) {
      coded[row] = -1;
      continue;
    }
    const auto [at, added] = codes.try_emplace(column.texts[row], static_cast<std::int32_t>(codes.size()));
    if (added) categories.append(py::str(column.texts[row]));
    coded[row] = at->second;
  }
  return py::make_tuple(categories, ArrayOf(std::move(coded)));
}

py::tuple CategoryColumn(Column& column) {
  py::list levels;
  for (const std::string& level : column.levels) levels.append(py::str(level));
  return py::make_tuple(levels, ArrayOf(std::move(column.codes)));
}

// Column by column, each column's memory handed over or freed as it goes: a state's result
// is not held twice.
py::tuple TableTo(Table& table) {
  py::list columns;
  for (Column& column : table.columns) {
    // The values first: a text column reads its missing mask.
    py::object values;
    const char* kind = "i";
    switch (column.kind) {
      case ColumnKind::kInteger: values = ArrayOf(std::move(column.integers)); break;
      case ColumnKind::kReal:
        kind = "f";
        values = ArrayOf(std::move(column.reals));
        break;
      case ColumnKind::kText:
        kind = "s";
        values = TextColumn(column);
        std::vector<std::string>().swap(column.texts);
        break;
      case ColumnKind::kCategory:
        kind = "c";
        values = CategoryColumn(column);
        break;
    }
    py::object missing = column.missing.empty() ? py::object(py::none())
                                                : py::object(ArrayOf(std::move(column.missing)));
    columns.append(py::make_tuple(column.name, kind, values, missing));
  }
  return py::make_tuple(table.name, columns);
}

py::dict OutputTo(Output output) {
  py::dict tables;
  tables["error"] = output.error;
  tables["notes"] = output.notes;
  for (Table* table : {&output.run, &output.stand, &output.attribute, &output.result,
                       &output.summary, &output.warning, &output.unit,
                       &output.estimate})
    tables[py::str(table->name)] = TableTo(*table);
  return tables;
}

// `run(options)` on a thread of its own, with `options.cancel` set; see the top of the file.
// The interpreter's lock is let go while the run is waited for.
template <class Run>
py::dict RunWatched(RunOptions options, Run run) {
  Output output;
  const bool interrupted = grove::engine::RunWatched(
      std::move(options), run,
      [](const auto& step) {
        py::gil_scoped_release released;
        return step();
      },
      [] { return PyErr_CheckSignals() != 0; }, output);
  if (interrupted) throw py::error_already_set();  // the signal's exception is set
  return OutputTo(std::move(output));
}

// `cells`: {"year": [...], "origin": [...], "metric": [...], "grouping": [...]}, each optional;
// `database`: "" or the stand database that the run is written into.
RunOptions OptionsFrom(bool resultRows, int jobs, const py::dict& cells,
                       const std::string& database = {}, bool append = false,
                       const std::string& label = {}) {
  RunOptions options;
  options.label = label;
  options.resultRows = resultRows;
  options.jobs = jobs;
  options.database = database;
  options.append = append;
  for (const auto& [key, value] : cells) {
    const std::string name = key.cast<std::string>();
    if (name == "year") options.cells.years = value.cast<std::vector<int>>();
    else if (name == "origin") options.cells.origins = value.cast<std::vector<std::string>>();
    else if (name == "metric") options.cells.metrics = value.cast<std::vector<std::string>>();
    else if (name == "grouping") options.cells.groupings = value.cast<std::vector<std::string>>();
    else if (name == "dense") options.dense = value.cast<bool>();
    else throw py::value_error("cells: " + name + " is none of year, origin, metric, grouping");
  }
  return options;
}

// Keeps an absent table, None in Python, apart from one that is present but has no columns.
std::optional<Table> OptionalTable(const py::object& description) {
  if (description.is_none()) return std::nullopt;
  return TableFrom(description);
}

// Each stand is a tuple (id, attributes, trees, repro), the last two possibly None. Attributes are
// a list of pairs, which keeps their order and any repeated name.
std::vector<StandInput> StandsFrom(const py::list& stands) {
  std::vector<StandInput> inputs;
  for (const py::handle item : stands) {
    const py::tuple stand = item.cast<py::tuple>();
    StandInput& input = inputs.emplace_back();
    input.id = stand[0].cast<std::string>();
    input.attributes = stand[1].cast<std::vector<std::pair<std::string, std::string>>>();
    input.trees = OptionalTable(stand[2]);
    input.repro = OptionalTable(stand[3]);
  }
  return inputs;
}

// A number option: an int or a float as the number it is, anything else by its text, as
// grove-batch takes its words; the message of a value refused.
std::string SetNumberOption(FiaOptions& fia, const std::string& name, const py::handle& value) {
  const bool number = py::isinstance<py::float_>(value) ||
                      (py::isinstance<py::int_>(value) && !py::isinstance<py::bool_>(value));
  if (number) return SetFiaOption(fia, name, value.cast<double>());
  return SetFiaOption(fia, name, py::str(value).cast<std::string>());
}

// The options of run_fia; `problem` tells a value refused.
FiaOptions FiaOptionsFrom(const py::dict& options, std::string& problem) {
  FiaOptions fia;
  const auto ranges = [](const py::handle& value) {
    std::vector<FiaRange> result;
    for (const auto& [from, to] : value.cast<std::vector<std::pair<int, int>>>())
      result.push_back({from, to});
    return result;
  };
  for (const auto& [key, value] : options) {
    const std::string name = key.cast<std::string>();
    if (value.is_none()) continue;
    if (name == "states") fia.states = value.cast<std::vector<int>>();
    else if (name == "counties") fia.counties = value.cast<std::vector<int>>();
    else if (name == "years") fia.years = ranges(value).at(0);
    else if (name == "forest_types") fia.forestTypes = ranges(value);
    else if (name == "whole_plot") fia.wholePlot = value.cast<bool>();
    else if (name == "evalid") fia.evalids = value.cast<std::vector<long long>>();
    else if (name == "estimate_by") fia.estimateBy = value.cast<std::vector<std::string>>();
    else if (name == "oak_goal") fia.oakGoal = value.cast<double>();
    else problem = SetNumberOption(fia, name, value);
    if (!problem.empty()) break;
  }
  return fia;
}

Output Refused(const std::string& problem) {
  Output output;
  output.error = problem;
  return output;
}

}  // namespace

PYBIND11_MODULE(_grove, module) {
  module.doc() = "GROVe's engine: stands run in memory, results as the stand database's tables";
  module.def("version", &Version);
  module.attr("TREE_COLUMNS") =
      std::vector<std::string>(std::begin(kTreeColumns), std::end(kTreeColumns));
  module.attr("REPRO_COLUMNS") =
      std::vector<std::string>(std::begin(kReproColumns), std::end(kReproColumns));
  module.def("fia_options", [] {
    py::list options;
    for (const FiaOptionFacts& option : FiaOptionList())
      options.append(py::dict(py::arg("name") = option.name, py::arg("flag") = option.flag,
                              py::arg("default") = option.defaultValue,
                              py::arg("rule") = option.rule, py::arg("meaning") = option.meaning));
    return options;
  });

  module.def("run_stands", [](const py::list& stands, bool resultRows, int jobs,
                              const py::dict& cells, const std::string& database, bool append,
                              const std::string& label) {
    std::vector<StandInput> inputs = StandsFrom(stands);
    return RunWatched(OptionsFrom(resultRows, jobs, cells, database, append, label),
                      [&](const RunOptions& options) { return RunStands(inputs, options); });
  });

  module.def("run_stand_files", [](const std::string& id, const std::string& trees,
                                   const std::string& repro, bool resultRows,
                                   const py::dict& cells) {
    return RunWatched(OptionsFrom(resultRows, 1, cells), [&](const RunOptions& options) {
      return RunStandFiles(id, trees, repro, options);
    });
  });

  module.def("run_stand_list", [](const std::string& path, bool resultRows, int jobs,
                                  const py::dict& cells, std::size_t first, std::size_t count,
                                  const std::string& database, bool append,
                              const std::string& label) {
    return RunWatched(OptionsFrom(resultRows, jobs, cells, database, append, label),
                      [&](const RunOptions& options) {
                        return RunStandListFile(path, options, first, count);
                      });
  });

  module.def("count_listed_stands", [](const std::string& path) {
    std::string error;
    const std::size_t count = CountListedStands(path, error);
    return py::make_tuple(count, error);
  });

  module.def("stand_database_replace_problem", &StandDatabaseReplaceProblem);

  module.def("run_fia_tables", [](const py::dict& tables, const py::dict& options,
                                  bool resultRows, int jobs, const py::dict& cells,
                                  const std::string& database, bool append,
                              const std::string& label) {
    FiaInput input;
    input.plot = TableFrom(tables["PLOT"]);
    input.cond = TableFrom(tables["COND"]);
    input.tree = TableFrom(tables["TREE"]);
    input.seedling = TableFrom(tables["SEEDLING"]);
    for (const auto& [name, table] : tables) {
      const std::string key = name.cast<std::string>();
      if (key != "PLOT" && key != "COND" && key != "TREE" && key != "SEEDLING")
        input.design.push_back(TableFrom(table));
    }
    std::string problem;
    const FiaOptions fia = FiaOptionsFrom(options, problem);
    if (!problem.empty()) return OutputTo(Refused(problem));
    return RunWatched(OptionsFrom(resultRows, jobs, cells, database, append, label),
                      [&](const RunOptions& run) { return RunFia(input, fia, run); });
  });

  module.def("run_fia_files", [](const std::string& path, const py::dict& options,
                                 bool resultRows, int jobs, const py::dict& cells,
                                 const std::string& database, bool append,
                              const std::string& label) {
    std::string problem;
    const FiaOptions fia = FiaOptionsFrom(options, problem);
    if (!problem.empty()) return OutputTo(Refused(problem));
    return RunWatched(OptionsFrom(resultRows, jobs, cells, database, append, label),
                      [&](const RunOptions& run) { return RunFiaFiles(path, fia, run); });
  });
}
