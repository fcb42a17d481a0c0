"""The module as a script writer meets it: its names, their help, finding the library."""

import csv
import inspect
import os
import re
import shutil
import subprocess
import sys
import typing
from pathlib import Path

import pytest
from conftest import SOURCE_ROOT

import kt47200m
from kt47200m import Status, generator

SWITCH_TABLE = SOURCE_ROOT / "common" / "tests" / "switch_names.csv"
MODULE_DIR = Path(kt47200m.__file__).resolve().parent


def _public_callables():
    for name in kt47200m.__all__:
        value = getattr(kt47200m, name)
        if inspect.isclass(value) or inspect.isfunction(value):
            yield name, value
        if inspect.isclass(value):
            for member, attribute in vars(value).items():
                if not member.startswith("_") or member in ("__init__", "__enter__", "__exit__"):
                    if inspect.isfunction(attribute):
                        yield f"{name}.{member}", attribute


def test_version_is_the_projects():
    cmake = (SOURCE_ROOT / "CMakeLists.txt").read_text(encoding="utf-8")
    version = re.search(r"project\(kt47200m VERSION ([0-9.]+)", cmake).group(1)
    assert kt47200m.__version__ == version


@pytest.mark.parametrize("name, value", list(_public_callables()), ids=lambda x: str(x))
def test_every_public_name_has_help_and_type_hints(name, value):
    if name.endswith(("__init__", "__enter__", "__exit__")):
        pass  # their class's docstring covers them
    else:
        assert inspect.getdoc(value), f"{name} has no docstring"
    if inspect.isfunction(value):
        hints = typing.get_type_hints(value)
        parameters = [p for p in inspect.signature(value).parameters if p != "self"]
        missing = [p for p in parameters if p not in hints]
        assert missing == [], f"{name}: no type hints for {missing}"
        assert "return" in hints, f"{name}: no return type"


def test_help_of_the_module_names_the_generator_and_its_calls():
    text = inspect.getdoc(kt47200m) + "\n" + inspect.getdoc(kt47200m.Generator)
    for word in ("Generator", "KtError", "KT47200M_LIBRARY", "with"):
        assert word in text


def test_status_fields_default_to_none():
    assert all(value is None for value in vars(Status()).values())
    partial = Status(sk=True, freq_a=99.0)
    assert (partial.sk, partial.freq_a, partial.prog, partial.pilot) == (True, 99.0, None, None)


def test_apply_of_a_partial_status(device):
    with kt47200m.Generator(device=device) as g:
        g.apply(Status(sk=True, freq_b=100.1, carrier="B"))
        now = g.status()
        assert (now.sk, now.freq_b, now.carrier, now.freq_a, now.pilot) == (
            True, 100.1, "B", 87.5, True)


def test_switch_names_are_the_projects():
    with open(SWITCH_TABLE, newline="", encoding="ascii") as table:
        rows = list(csv.DictReader(line for line in table if not line.startswith("#")))
    assert {row["name"].lower(): int(row["selector"]) for row in rows} == generator.SWITCHES
    assert list(generator.SWITCHES) == [row["name"].lower() for row in rows]


def _run(code, cwd, **environment):
    env = {k: v for k, v in os.environ.items() if k not in ("KT47200M_LIBRARY", "PYTHONPATH")}
    env.update(environment)
    return subprocess.run(
        [sys.executable, "-c", code], env=env, capture_output=True, text=True, check=False,
        cwd=str(cwd), timeout=60,
    )


def _copy_of_the_module(tmp_path):
    """The module outside the source tree, as an installation has it."""
    target = tmp_path / "site"
    shutil.copytree(MODULE_DIR, target / "kt47200m", ignore=shutil.ignore_patterns("__pycache__"))
    return target


def test_a_missing_library_is_named_with_its_variable(tmp_path):
    site = _copy_of_the_module(tmp_path)
    named = _run("import kt47200m; kt47200m.Generator()", tmp_path,
                 PYTHONPATH=str(site), KT47200M_LIBRARY=str(tmp_path / "libnone.so"))
    assert named.returncode != 0
    assert "libnone.so" in named.stderr and "KT47200M_LIBRARY" in named.stderr
    unnamed = _run("import kt47200m; kt47200m.Generator()", tmp_path,
                   PYTHONPATH=str(site), LD_LIBRARY_PATH=str(tmp_path))
    assert unnamed.returncode != 0
    assert "librds_kt47200m.so.1" in unnamed.stderr and "KT47200M_LIBRARY" in unnamed.stderr


def test_an_installed_module_loads_the_library_by_its_soname(tmp_path):
    library = Path(os.environ["KT47200M_LIBRARY"]).resolve()
    libraries = tmp_path / "lib"
    libraries.mkdir()
    (libraries / "librds_kt47200m.so.1").symlink_to(library)
    site = _copy_of_the_module(tmp_path)
    run = _run(
        "import kt47200m\nfrom kt47200m import _library\n"
        "print(_library.load()._name)\nprint(kt47200m.Generator().language)",
        tmp_path, PYTHONPATH=str(site), LD_LIBRARY_PATH=str(libraries), LANG="C",
    )
    assert run.returncode == 0, run.stderr
    assert run.stdout.split() == ["librds_kt47200m.so.1", "en"]
