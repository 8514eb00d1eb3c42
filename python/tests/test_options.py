"""run_fia takes its options as grove-batch does: the same values refused with the same message
(the cases are shared with the C++ and R tests), the same defaults in its signature, and the
same defaults recorded by a run without options."""

import csv
import inspect
import os

import pandas as pd
import pytest

import grove
from grove import _grove
from conftest import EXAMPLES, SOURCE_DIR

RHODE_ISLAND = os.path.join(EXAMPLES, "fia_ri")
OPTIONS = {option["name"]: option for option in _grove.fia_options()}


def option_cases():
    with open(os.path.join(SOURCE_DIR, "tests", "data", "fia_option_cases.tsv"), newline="") as f:
        return [(row["option"], row["value"], row["refused because it"])
                for row in csv.DictReader(f, delimiter="\t")]


def as_python(word):
    """The value as a Python caller gives it: a number where the word is one, else the text."""
    for kind in (int, float):
        try:
            return kind(word)
        except ValueError:
            pass
    return word


@pytest.mark.parametrize("option,word,refusal", option_cases())
def test_a_value_is_refused_or_taken_as_grove_batch_does(option, word, refusal):
    value = as_python(word)
    if refusal:
        with pytest.raises(grove.GroveError) as raised:
            grove.run_fia(RHODE_ISLAND, forest_types=503, results="summary", **{option: value})
        assert str(raised.value) == f"{option} '{word}' {refusal}"
    else:
        tables = grove.run_fia(RHODE_ISLAND, forest_types=503, results="summary", **{option: value})
        assert float(tables.run[option].iloc[0]) == float(word)


def test_the_signature_and_the_documentation_hold_every_option_and_its_default():
    parameters = inspect.signature(grove.run_fia).parameters
    for name, option in OPTIONS.items():
        assert name in parameters
        default = parameters[name].default
        if option["default"]:
            assert float(default) == float(option["default"]), name
            assert f"{name} ({option['flag']})" in grove.run_fia.__doc__
        elif option["rule"]:
            assert default is None, name


def test_a_run_without_options_records_the_declared_defaults():
    run = grove.run_fia(RHODE_ISLAND, forest_types=503, results="summary").run
    for name in ("default_age", "default_site_index", "seedling_x", "repro_k", "repro_l",
                 "repro_y"):
        recorded = run[name].iloc[0]
        if OPTIONS[name]["default"]:
            assert float(recorded) == float(OPTIONS[name]["default"]), name
        else:
            assert pd.isna(recorded), name
