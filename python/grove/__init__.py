"""GROVe's regeneration model in Python.

Every function returns a :class:`Tables`: pandas DataFrames with the stand database's tables and
columns (``result``, ``summary`` (the database's ``stand_summary``), ``stand``, ``warning``,
``attribute`` (``stand_attribute``), ``run`` and ``unit``), the same values to the last bit as
``grove-batch`` writes into its database.

    import grove
    out = grove.read("examples/oak_hickory_trees.txt", "examples/oak_hickory_repro.txt")
    out.summary[out.summary.year == 21]

A state's cells (tens of millions) go into a stand database instead of memory:
``grove.run_fia(folder, database="state.sqlite")`` writes them as ``grove-batch --database``
does and returns the other tables. Ctrl-C stops a run (KeyboardInterrupt); memory that runs out
raises MemoryError; the session goes on either way.
"""

from grove._tables import GroveError, Tables, TREE_COLUMNS, REPRO_COLUMNS
from grove._runs import estimate, read, run_fia, run_stand, run_stands, version

# "3.0" of "GROVe 3.0"
__version__: str = version().rsplit(" ", 1)[-1]

__all__ = ["GroveError", "Tables", "TREE_COLUMNS", "REPRO_COLUMNS", "estimate", "read", "run_fia",
           "run_stand", "run_stands", "version", "__version__"]
