"""pandas DataFrames to and from the engine's tables (see src/grove_module.cpp for the form)."""

import warnings
from dataclasses import dataclass

import numpy as np
import pandas as pd

from grove import _grove

# The columns of the two inventory files, in the files' order, as the engine names them.
TREE_COLUMNS = list(_grove.TREE_COLUMNS)
REPRO_COLUMNS = list(_grove.REPRO_COLUMNS)


class GroveError(ValueError):
    """A run that could not start: a message naming the table (or file), the record and the
    field, as grove-batch prints it."""


@dataclass
class Tables:
    """The stand database's tables of one run, as DataFrames. In `result` (and the summary's
    `origin`) the texts are categoricals: the stand, origin, metric, grouping, row label and
    class unit. `unit` gives each metric's unit."""
    result: pd.DataFrame
    summary: pd.DataFrame
    stand: pd.DataFrame
    warning: pd.DataFrame
    attribute: pd.DataFrame
    run: pd.DataFrame
    unit: pd.DataFrame
    # The population estimates of a run from FIA tables with their design (else no rows).
    estimate: pd.DataFrame = None


def _numbers_if_all_are(series):
    """An object column that holds only numbers (and missing values) as a column of numbers;
    any other column as it is. Text of numbers stays text: the engine reads it as the file
    readers read a field."""
    if series.dtype != object:
        return series
    present = series.dropna()
    if len(present) and all(isinstance(v, (int, float, np.integer, np.floating))
                            and not isinstance(v, (bool, np.bool_)) for v in present):
        if all(isinstance(v, (int, np.integer)) for v in present):
            return series.astype("Int64")
        return series.astype(np.float64)
    return series


def table_to_engine(name, frame):
    """A DataFrame as the engine's table: numbers stay numbers, anything else is text."""
    if not isinstance(frame, pd.DataFrame):
        raise TypeError(f"{name}: a pandas DataFrame is needed, not {type(frame).__name__}")
    twice = frame.columns[frame.columns.duplicated()]
    if len(twice):
        label = twice[0]
        count = int((frame.columns == label).sum())
        raise GroveError(f"{name}: the column name {str(label)!r} is given to {count} columns; "
                         "each column needs a name of its own")
    columns = []
    for label in frame.columns:
        series = _numbers_if_all_are(frame[label])
        missing = series.isna().to_numpy()
        mask = missing.astype(np.uint8) if missing.any() else None
        dtype = series.dtype
        if pd.api.types.is_bool_dtype(dtype):
            values = series.fillna(False).astype(np.int64).to_numpy()
            kind = "i"
        elif pd.api.types.is_integer_dtype(dtype):
            # Nullable Int64 columns (and numpy ints): exact 64-bit values, keys included.
            values = series.fillna(0).astype(np.int64).to_numpy()
            kind = "i"
        elif pd.api.types.is_float_dtype(dtype):
            values = series.astype(np.float64).to_numpy()
            kind = "f"
        else:
            values = ["" if m else str(v) for v, m in zip(series.tolist(), missing)]
            kind = "s"
        columns.append((str(label), kind, values, mask))
    return (name, columns)


# The long result's small whole numbers in small integer columns: a state's result has tens of
# millions of rows.
_NARROW = {"year": np.int16, "row_number": np.int16, "class_number": np.int16,
           "is_total_row": np.int8, "is_total_class": np.int8}


def _column(kind, values, missing, narrow=None):
    if narrow is not None and missing is None:
        return values.astype(narrow)
    if kind == "c":
        levels, codes = values
        return pd.Categorical.from_codes(codes, categories=levels)
    if kind == "s":
        categories, codes = values
        texts = np.empty(len(codes), dtype=object)
        if len(categories):
            texts[:] = np.array(categories, dtype=object)[np.maximum(codes, 0)]
        texts[codes < 0] = None
        return texts
    if missing is None:
        return values
    if kind == "i":
        return pd.arrays.IntegerArray(values, missing != 0)
    values = values.copy()
    values[missing != 0] = np.nan
    return values


def frame_from_engine(table):
    table_name, columns = table
    narrow = _NARROW if table_name == "result" else {}
    # Column by column, each handed over as it is made: a state's result is not held twice.
    frame = pd.DataFrame()
    while columns:
        name, kind, values, missing = columns.pop(0)
        frame[name] = _column(kind, values, missing, narrow.get(name))
    return frame


def tables_from_engine(output):
    if output["error"]:
        raise GroveError(output["error"])
    for note in output.get("notes", ()):
        warnings.warn(note, stacklevel=3)
    frames = {}
    for name in ("result", "stand_summary", "stand", "warning", "stand_attribute", "run", "unit", "estimate"):
        frames[name] = frame_from_engine(output.pop(name))
    return Tables(result=frames["result"], summary=frames["stand_summary"], stand=frames["stand"],
                  warning=frames["warning"], attribute=frames["stand_attribute"],
                  run=frames["run"], unit=frames["unit"], estimate=frames["estimate"])
