#!/usr/bin/env python3
"""The shape of src/: checked on the build's own target graph and on includes.

  check_layers.py graph CMAKE BUILD_DIR TARGET_FOLDERS WORK_DIR
      Writes the build tree's target graph with `cmake --graphviz`, maps each
      target to the folder of src/ it is defined in (TARGET_FOLDERS: lines of
      "target folder"), and fails when the folders link in a cycle or when a
      library of a run's folder (inet, update, ftp, http) reaches the application
      shell (app) by any path.
  check_layers.py includes SRC_DIR
      Fails when a file of a run's folder includes a header of src/app.
"""
import pathlib
import re
import subprocess
import sys

RUN_FOLDERS = ("inet", "update", "ftp", "http")
SHELL_FOLDER = "app"

NODE = re.compile(r'^\s*"(node\d+)"\s*\[\s*label\s*=\s*"([^"]+)"')
EDGE = re.compile(r'^\s*"(node\d+)"\s*->\s*"(node\d+)"')


def read_graph(dot_text):
    """Target names and their links (name -> set of names) from a dot file."""
    names, links = {}, {}
    for line in dot_text.splitlines():
        node = NODE.match(line)
        if node:
            # An alias follows the name on a line of its own: "name\n(alias)".
            names[node.group(1)] = node.group(2).split("\\n")[0]
            continue
        edge = EDGE.match(line)
        if edge:
            links.setdefault(edge.group(1), set()).add(edge.group(2))
    return {names[a]: {names[b] for b in bs if b in names} for a, bs in links.items() if a in names}, set(
        names.values())


def reachable(links, start):
    seen, todo = set(), [start]
    while todo:
        for nxt in links.get(todo.pop(), ()):
            if nxt not in seen:
                seen.add(nxt)
                todo.append(nxt)
    return seen


def folder_cycle(folder_links):
    """One cycle of the folder graph as a list of folders, or None."""
    state, stack = {}, []

    def visit(folder):
        state[folder] = "open"
        stack.append(folder)
        for nxt in sorted(folder_links.get(folder, ())):
            if state.get(nxt) == "open":
                return stack[stack.index(nxt):] + [nxt]
            if nxt not in state:
                found = visit(nxt)
                if found:
                    return found
        stack.pop()
        state[folder] = "done"
        return None

    for folder in sorted(folder_links):
        if folder not in state:
            found = visit(folder)
            if found:
                return found
    return None


def graph_problems(links, folder_of):
    problems = []
    folder_links = {}
    for target, linked in links.items():
        for other in linked:
            a, b = folder_of.get(target), folder_of.get(other)
            if a is not None and b is not None and a != b:
                folder_links.setdefault(a, set()).add(b)
    cycle = folder_cycle(folder_links)
    if cycle:
        problems.append("folders link in a cycle: " + " -> ".join(cycle))
    for target in sorted(t for t, f in folder_of.items() if f in RUN_FOLDERS):
        shell = sorted(t for t in reachable(links, target) if folder_of.get(t) == SHELL_FOLDER)
        if shell:
            problems.append(f"{target} ({folder_of[target]}) links {', '.join(shell)} of {SHELL_FOLDER}")
    return problems


def check_graph(cmake, build_dir, target_folders, work_dir):
    work = pathlib.Path(work_dir)
    work.mkdir(parents=True, exist_ok=True)
    dot = work / "targets.dot"
    done = subprocess.run([cmake, f"--graphviz={dot}", build_dir], capture_output=True, text=True)
    if done.returncode != 0:
        print(done.stdout + done.stderr)
        return ["cmake --graphviz failed"]
    links, names = read_graph(dot.read_text())
    folder_of = {}
    for line in pathlib.Path(target_folders).read_text().splitlines():
        if line.strip():
            target, folder = line.split(maxsplit=1)
            folder_of[target] = folder.strip()
    missing = sorted(t for t in folder_of if t not in names)
    if missing:
        return ["targets missing from the graph (is it the right tree?): " + ", ".join(missing)]
    if not links:
        return ["no link read from the graph: has its format changed?"]
    return graph_problems(links, folder_of)


def check_includes(src_dir):
    problems = []
    include = re.compile(r'^\s*#\s*include\s*[<"]' + SHELL_FOLDER + r'/')
    for folder in RUN_FOLDERS:
        for path in sorted((pathlib.Path(src_dir) / folder).rglob("*")):
            if path.suffix not in (".h", ".cpp"):
                continue
            for number, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
                if include.match(line):
                    problems.append(f"{path}:{number}: {line.strip()}")
    return problems


def main(argv):
    if len(argv) == 6 and argv[1] == "graph":
        problems = check_graph(*argv[2:])
    elif len(argv) == 3 and argv[1] == "includes":
        problems = check_includes(argv[2])
    else:
        print(__doc__)
        return 2
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
