"""The runs: one stand, many stands, FIA tables."""

from __future__ import annotations

import os
from typing import Any, Iterable, Mapping, Optional, Sequence, Union

import pandas as pd

from grove import _grove
from grove._tables import GroveError, Tables, table_to_engine, tables_from_engine

_RESULTS = {"all": True, "summary": False}

PathLike = Union[str, "os.PathLike[str]"]
# {"year": 21, "origin": ["sprout", "combined"], "metric": "stk", "grouping": "oak"}
Cells = Mapping[str, Union[int, str, Iterable[Union[int, str]]]]
Codes = Union[int, str, Iterable[int]]
Ranges = Union[int, str, tuple, Iterable[Union[int, tuple]]]


def version() -> str:
    """The program's version, as the run table writes it."""
    return _grove.version()


def _result_rows(results: str) -> bool:
    if results not in _RESULTS:
        raise ValueError(f"results must be 'all' or 'summary', not {results!r}")
    return _RESULTS[results]


def _cells(cells: Optional[Cells], dense: bool = False) -> dict:
    """{"year": 21, "origin": ["sprout", "combined"]} as the engine takes it: lists, and
    whether the kept tables are dense."""
    wanted = {}
    for k, v in (cells or {}).items():
        if str(k) == "dense":
            raise ValueError("cells: dense is none of year, origin, metric, grouping")
        wanted[str(k)] = [v] if isinstance(v, (int, str)) else list(v)
    if dense:
        wanted["dense"] = True
    return wanted


def _database(database: Optional[PathLike]) -> str:
    return "" if database is None else os.fspath(database)


def _label(label: Optional[str]) -> str:
    """The run's label in the run table (grove-batch --run-label); None: none."""
    if label is None:
        return ""
    if not isinstance(label, str) or not label:
        raise GroveError("label must be a text that is not empty")
    return label


def _one_stand(tables: Tables) -> Tables:
    """A single stand that failed raises its message; otherwise its tables."""
    failed = tables.stand[tables.stand.status == "error"]
    if len(failed):
        raise GroveError(failed.message.iloc[0])
    return tables


def _stand_input(stand, trees, repro, attributes):
    # A stand without either table fails as its own row, as a stand list's stand does.
    return (str(stand), [(str(k), "" if v is None else str(v)) for k, v in (attributes or {}).items()],
            None if trees is None else table_to_engine("trees", trees),
            None if repro is None else table_to_engine("repro", repro))


def run_stand(trees: Optional[pd.DataFrame] = None, repro: Optional[pd.DataFrame] = None, *,
              stand: str = "stand", attributes: Optional[Mapping[str, Any]] = None,
              results: str = "all", cells: Optional[Cells] = None, dense: bool = False) -> Tables:
    """One stand from its records: `trees` with the tree plot file's columns, `repro` with the
    advanced reproduction plot file's; either may be None. Columns are matched by their names
    (TREE_COLUMNS and REPRO_COLUMNS, or the sample files' header names TREE, AGE, SI, ...) in
    any order and letter case; a frame with some unknown names among known ones raises
    GroveError naming them; one with no known name and as many columns is taken by position,
    with a warning. Raises GroveError naming the record and field of a
    value that the files' readers would refuse. `cells` keeps only some rows of `result`, by
    the database's columns: cells={"year": 21, "metric": "stk"}.

    `result` holds, as the stand database does, the cells that are not 0 and each table's
    grand total: a cell without a row is 0, and the rows flagged is_total_row or
    is_total_class are totals. The total of a table is the sum of its member cells,
    ``r[(r.is_total_row == 0) & (r.is_total_class == 0)].value.sum()``; a mean by class or
    species needs the zeros too: `dense=True` gives every row of every class, zeros
    included."""
    if trees is None and repro is None:
        raise GroveError(f"stand {stand}: neither trees nor repro was given")
    output = _grove.run_stands([_stand_input(stand, trees, repro, attributes)],
                               _result_rows(results), 1, _cells(cells, dense), "", False, "")
    return _one_stand(tables_from_engine(output))


def read(trees_file: Optional[PathLike] = None, repro_file: Optional[PathLike] = None, *,
         stand: str = "stand", results: str = "all", cells: Optional[Cells] = None,
         dense: bool = False) -> Tables:
    """One stand from its two inventory files, read as grove-batch reads them."""
    if trees_file is None and repro_file is None:
        raise GroveError("neither a tree plot file nor an advanced reproduction plot file was given")
    output = _grove.run_stand_files(str(stand), "" if trees_file is None else os.fspath(trees_file),
                                    "" if repro_file is None else os.fspath(repro_file),
                                    _result_rows(results), _cells(cells, dense))
    return _one_stand(tables_from_engine(output))


def run_stands(stands: Union[PathLike, Sequence[Mapping[str, Any]]], *, results: str = "all",
               jobs: int = 0, first: int = 0, count: Optional[int] = None,
               cells: Optional[Cells] = None, database: Optional[PathLike] = None,
               append: bool = False, label: Optional[str] = None, dense: bool = False) -> Tables:
    """Many stands on a pool of `jobs` threads (0: one per core), the GIL released while they run.

    `stands` is a stand list file (CSV with the columns stand, trees, repro and attributes, as
    grove-batch --stands reads it; `first` and `count` pick a slice of it), or a list of stands,
    each a dict with "stand", "trees", "repro" (DataFrames or None) and "attributes" (a dict).
    A stand that fails (one without trees and repro among them) is a row of `stand` with
    status "error"; the others run.

    `database`: the run goes into that stand database as grove-batch --database writes it
    (`append` adds it to the database's runs), and `result` comes back empty: the cells of
    many stands are read from the database one table at a time. `label` names the run in the
    run table, as grove-batch --run-label does."""
    rows = _result_rows(results)
    if isinstance(stands, (str, os.PathLike)):
        last = (1 << 64) - 1 if count is None else int(count)
        output = _grove.run_stand_list(os.fspath(stands), rows, int(jobs), _cells(cells, dense),
                                       int(first), last, _database(database), bool(append),
                                       _label(label))
        return tables_from_engine(output)
    inputs = [_stand_input(s.get("stand"), s.get("trees"), s.get("repro"), s.get("attributes"))
              for s in stands]
    return tables_from_engine(_grove.run_stands(inputs, rows, int(jobs), _cells(cells, dense),
                                                _database(database), bool(append),
                                                _label(label)))


def _ranges(value, name):
    """[(from, to)] from 501, (501, 520), "501-520,401" or a list of these."""
    if value is None:
        return None
    if isinstance(value, str):
        parts = [p.strip() for p in value.split(",") if p.strip()]
        value = [tuple(int(x) for x in p.split("-", 1)) if "-" in p else int(p) for p in parts]
    if isinstance(value, (int, tuple)):
        value = [value]
    ranges = []
    for item in value:
        if isinstance(item, int):
            ranges.append((item, item))
        elif len(item) == 2:
            ranges.append((int(item[0]), int(item[1])))
        else:
            raise ValueError(f"{name}: {item!r} is not a code or a (from, to) range")
    return ranges


def _codes(value):
    if value is None:
        return None
    if isinstance(value, int):
        return [value]
    if isinstance(value, str):
        return [int(v) for v in value.split(",") if v.strip()]
    return [int(v) for v in value]


def run_fia(source: Union[PathLike, Mapping[str, pd.DataFrame]], *, states: Optional[Codes] = None,
            counties: Optional[Codes] = None, years: Optional[Ranges] = None,
            forest_types: Optional[Ranges] = None, whole_plot: bool = False,
            default_age: Optional[int] = None, default_site_index: Optional[int] = None,
            seedling_x: float = 0.3, repro_k: int = 1, repro_l: int = 3, repro_y: float = 10.0,
            results: str = "all", cells: Optional[Cells] = None, jobs: int = 0,
            database: Optional[PathLike] = None, append: bool = False,
            label: Optional[str] = None, dense: bool = False,
            evalid: Optional[Sequence[int]] = None, estimate_by: Optional[Sequence[str]] = None,
            oak_goal: Optional[float] = None) -> Tables:
    """One stand per forested condition of the FIA tables, as grove-batch --fia / --fia-db.

    `source` is a folder of the DataMart's CSV files, its SQLite database, or a dict of
    DataFrames with the keys PLOT, COND, TREE and SEEDLING (CN and PLT_CN best as int64 or
    text columns). The options are those of --fia: `forest_types="501-520"` or
    [(501, 520), 401], `years=(2014, 2018)`, ...; a value outside its option's rule raises
    GroveError with grove-batch's message for it. `database`, `append` and `label` as in
    run_stands: a state's cells go into the stand database, and only the other tables come back.

    With the design's tables (POP_EVAL, POP_EVAL_TYP, POP_ESTN_UNIT, POP_STRATUM,
    POP_PLOT_STRATUM_ASSGN; in the folder, the database or the dict) the result's `estimate`
    holds the population estimates of grove-batch's table estimate; `evalid`, `estimate_by`
    (columns of COND, PLOT or PLOTGEOM) and `oak_goal` are --evalid, --estimate-by and
    --oak-goal."""
    year_ranges = _ranges(years, "years")
    if year_ranges is not None and len(year_ranges) != 1:
        raise ValueError("years: one range, e.g. (2014, 2018)")
    options = {"states": _codes(states), "counties": _codes(counties), "years": year_ranges,
               "forest_types": _ranges(forest_types, "forest_types"),
               "whole_plot": bool(whole_plot), "default_age": default_age,
               "default_site_index": default_site_index, "seedling_x": seedling_x,
               "repro_k": repro_k, "repro_l": repro_l, "repro_y": repro_y,
               "evalid": _evalids(evalid), "estimate_by": _columns(estimate_by),
               "oak_goal": None if oak_goal is None else float(oak_goal)}
    rows = _result_rows(results)
    if isinstance(source, Mapping):
        tables = {}
        for name in ("PLOT", "COND", "TREE", "SEEDLING"):
            if name not in source:
                raise GroveError(f"no {name} table was given")
            tables[name] = table_to_engine(name, source[name])
        for name in _DESIGN_TABLES:
            if name in source:
                tables[name] = table_to_engine(name, source[name])
        return tables_from_engine(_grove.run_fia_tables(tables, options, rows, int(jobs),
                                                        _cells(cells, dense), _database(database),
                                                        bool(append), _label(label)))
    return tables_from_engine(_grove.run_fia_files(os.fspath(source), options, rows, int(jobs),
                                                   _cells(cells, dense), _database(database),
                                                   bool(append), _label(label)))


_DESIGN_TABLES = ("POP_EVAL", "POP_EVAL_TYP", "POP_ESTN_UNIT", "POP_STRATUM",
                  "POP_PLOT_STRATUM_ASSGN", "PLOTGEOM")


def _evalids(values: Optional[Union[int, str, Iterable[int]]]) -> Optional[list]:
    if values is None:
        return None
    if isinstance(values, (int, str)):
        values = [values]
    return [int(value) for value in values]


def _columns(values: Optional[Union[str, Iterable[str]]]) -> Optional[list]:
    if values is None:
        return None
    if isinstance(values, str):
        values = [values]
    return [str(value).upper() for value in values]


def estimate(source: Union[PathLike, Mapping[str, pd.DataFrame]], **options: Any) -> pd.DataFrame:
    """The population estimates of run_fia(source, **options) (its `estimate`), of the
    summaries only: the table estimate of grove-batch --fia DIR --database FILE, as a
    DataFrame."""
    options.setdefault("results", "summary")
    return run_fia(source, **options).estimate


def _options_text():
    """The FIA options as grove-batch declares them, for run_fia's documentation."""
    lines = ["", "", "    Options (grove-batch's name, what a good value is, the default):"]
    for option in _grove.fia_options():
        line = f"    {option['name']} ({option['flag']}): {option['meaning']}"
        if option["rule"]:
            line += f"; {option['rule']}"
        if option["default"]:
            line += f"; default {option['default']}"
        lines.append(line)
    return "\n".join(lines)


run_fia.__doc__ += _options_text()
