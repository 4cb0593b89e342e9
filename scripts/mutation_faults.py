#!/usr/bin/python3
"""The fault list of scripts/mutation-check.sh: reads it, checks it, applies one fault.

  mutation_faults.py FAULTS list              number, file and title of every fault
  mutation_faults.py FAULTS count             how many faults there are
  mutation_faults.py FAULTS check ROOT        every fault's text occurs exactly once under ROOT
  mutation_faults.py FAULTS file N            the file fault N changes
  mutation_faults.py FAULTS title N           fault N's title
  mutation_faults.py FAULTS apply N ROOT      writes fault N into its file under ROOT
  mutation_faults.py sync FROM TO             makes folder TO hold FROM's files, touching only
                                              those that differ (so a build there stays valid)
"""
import filecmp
import os
import shutil
import sys


def read_faults(path):
    faults, current = [], None
    with open(path, encoding="utf-8") as stream:
        for number, line in enumerate(stream, 1):
            line = line.rstrip("\n")
            if line.startswith("#") and (current is None or len(current) == 2):
                # A title; comment lines before a fault's keys only replace it.
                current = {"title": line.lstrip("#").strip(), "line": number}
            elif current is not None and line.strip() == "":
                if len(current) > 2:
                    faults.append(current)
                current = None
            elif current is not None:
                key, _, value = line.partition(":")
                if key not in ("file", "from", "to"):
                    sys.exit(f"{path}:{number}: expected file:, from: or to:, found '{line}'")
                current[key] = value.strip()
    if current is not None and len(current) > 2:
        faults.append(current)
    for fault in faults:
        for key in ("file", "from", "to"):
            if key not in fault:
                sys.exit(f"{path}:{fault['line']}: the fault has no {key}: line")
    return faults


def occurrences(root, fault):
    with open(os.path.join(root, fault["file"]), encoding="utf-8") as stream:
        return stream.read().count(fault["from"])


def check(faults, root):
    bad = 0
    for index, fault in enumerate(faults, 1):
        path = os.path.join(root, fault["file"])
        if not os.path.isfile(path):
            print(f"fault {index}: {fault['file']} does not exist", file=sys.stderr)
            bad += 1
            continue
        found = occurrences(root, fault)
        if found != 1:
            print(f"fault {index}: '{fault['from']}' occurs {found} times in {fault['file']}"
                  " (it must occur exactly once)", file=sys.stderr)
            bad += 1
    return 1 if bad else 0


def apply(fault, root):
    path = os.path.join(root, fault["file"])
    with open(path, encoding="utf-8") as stream:
        text = stream.read()
    if text.count(fault["from"]) != 1:
        sys.exit(f"{fault['file']}: '{fault['from']}' does not occur exactly once")
    with open(path, "w", encoding="utf-8") as stream:
        stream.write(text.replace(fault["from"], fault["to"]))


def sync(source, target):
    wanted = set()
    for folder, _, files in os.walk(source):
        relative = os.path.relpath(folder, source)
        for name in files:
            path = os.path.normpath(os.path.join(relative, name))
            wanted.add(path)
            to = os.path.join(target, path)
            origin = os.path.join(source, path)
            if os.path.isfile(to) and filecmp.cmp(origin, to, shallow=False):
                shutil.copymode(origin, to)
                continue
            # A new time stamp (the build sees the change) but the mode kept (scripts run).
            os.makedirs(os.path.dirname(to), exist_ok=True)
            shutil.copyfile(origin, to)
            shutil.copymode(origin, to)
    for folder, _, files in os.walk(target):
        for name in files:
            path = os.path.normpath(os.path.join(os.path.relpath(folder, target), name))
            if path not in wanted:
                os.remove(os.path.join(target, path))


def main(argv):
    if len(argv) == 4 and argv[1] == "sync":
        sync(argv[2], argv[3])
        return 0
    if len(argv) < 3:
        sys.exit(__doc__)
    faults = read_faults(argv[1])
    command, rest = argv[2], argv[3:]
    if command == "count":
        print(len(faults))
    elif command == "list":
        for index, fault in enumerate(faults, 1):
            print(f"{index:3d}  {fault['file']:36s} {fault['title']}")
    elif command == "check" and len(rest) == 1:
        return check(faults, rest[0])
    elif command in ("file", "title", "apply") and rest:
        index = int(rest[0])
        if not 1 <= index <= len(faults):
            sys.exit(f"there is no fault {index} (there are {len(faults)})")
        fault = faults[index - 1]
        if command == "apply" and len(rest) == 2:
            apply(fault, rest[1])
        else:
            print(fault["file"] if command == "file" else fault["title"])
    else:
        sys.exit(__doc__)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
