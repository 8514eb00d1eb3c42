"""GROVe's regeneration model in Python.

Every function returns a :class:`Tables`: pandas DataFrames with the stand database's tables and
columns (``result``, ``summary`` (the database's ``stand_summary``), ``stand``, ``warning``,
``attribute`` (``stand_attribute``) and ``run``), the same values to the last bit as
``grove-batch`` writes into its database.

    import grove
    out = grove.read("examples/oak_hickory_trees.txt", "examples/oak_hickory_repro.txt")
    out.summary[out.summary.year == 21]
"""

from grove._tables import GroveError, Tables, TREE_COLUMNS, REPRO_COLUMNS
from grove._runs import estimate, read, run_fia, run_stand, run_stands, version

__all__ = ["GroveError", "Tables", "TREE_COLUMNS", "REPRO_COLUMNS", "estimate", "read", "run_fia",
           "run_stand", "run_stands", "version"]
