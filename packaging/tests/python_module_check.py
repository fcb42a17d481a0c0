"""Drives a simulator through the kt47200m module that this interpreter finds, then prints
where the module and the library it loaded came from ("module PATH", "library PATH").

Usage: python3 python_module_check.py SIMULATOR
"""

import select
import subprocess
import sys

import kt47200m


def main() -> None:
    simulator = subprocess.Popen([sys.argv[1]], stdout=subprocess.PIPE, text=True)
    try:
        ready, _, _ = select.select([simulator.stdout], [], [], 10)
        if not ready:
            sys.exit("the simulator printed no device within 10 s")
        device = simulator.stdout.readline().strip()
        with kt47200m.Generator(device=device, language="en") as g:
            g.set_freq("A", 99.5)
            g.switch("pilot", "off")
            status = g.status()
            if (status.freq_a, status.pilot) != (99.5, False):
                sys.exit(f"the generator shows {status}")
    finally:
        simulator.terminate()
        simulator.wait(timeout=10)
        simulator.stdout.close()
    print("module", kt47200m.__file__)
    with open("/proc/self/maps", encoding="utf-8") as maps:
        libraries = {line.split()[-1] for line in maps if "librds_kt47200m" in line}
    for library in sorted(libraries):
        print("library", library)


if __name__ == "__main__":
    main()
