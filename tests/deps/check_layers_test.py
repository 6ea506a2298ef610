#!/usr/bin/env python3
"""check_layers.py on small graphs and trees: what it must find and what it must let pass."""
import pathlib
import sys
import tempfile
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import check_layers  # noqa: E402

DOT = '''digraph "VLSInet" {
node [ fontsize = "12" ];
    "node0" [ label = "vl_app", shape = octagon ];
    "node1" [ label = "vl_inet", shape = octagon ];
    "node0" -> "node1" [ style = dotted ] // vl_app -> vl_inet
    "node2" [ label = "vl_http", shape = octagon ];
    "node2" -> "node1"  // vl_http -> vl_inet
    "node3" [ label = "vl_default_runs", shape = octagon ];
    "node3" -> "node2"  // vl_default_runs -> vl_http
    "node3" -> "node0"  // vl_default_runs -> vl_app
    "node4" [ label = "GTest::gtest", shape = septagon ];
    "node5" [ label = "vl_platform_ui_wx\\n(vlsinet_ui_wx)", shape = octagon ];
    "node5" -> "node1"  // vl_platform_ui_wx -> vl_inet
    "node1" -> "node4"  // vl_inet -> GTest::gtest
}
'''
FOLDERS = {"vl_app": "app", "vl_inet": "inet", "vl_http": "http", "vl_default_runs": "app"}


class GraphChecks(unittest.TestCase):
    def problems(self, extra_links):
        links, _ = check_layers.read_graph(DOT)
        for target, linked in extra_links.items():
            links.setdefault(target, set()).update(linked)
        return check_layers.graph_problems(links, FOLDERS)

    def test_reads_names_and_links_of_the_dot_file(self):
        links, names = check_layers.read_graph(DOT)
        self.assertEqual(links["vl_default_runs"], {"vl_http", "vl_app"})
        self.assertIn("GTest::gtest", names)
        self.assertEqual(links["vl_platform_ui_wx"], {"vl_inet"}, "an alias is not part of the name")

    def test_cases(self):
        cases = [
            ("top-down", {}, []),
            ("a run links the shell", {"vl_inet": {"vl_app"}},
             ["folders link in a cycle: app -> http -> inet -> app", "vl_http (http) links vl_app of app",
              "vl_inet (inet) links vl_app of app"]),
            ("a run reaches the shell through the default runs", {"vl_http": {"vl_default_runs"}},
             ["folders link in a cycle: app -> http -> app",
              "vl_http (http) links vl_app, vl_default_runs of app"]),
            ("links outside src/ are no folder's", {"vl_http": {"GTest::gtest"}}, []),
        ]
        for name, extra, expected in cases:
            with self.subTest(name):
                self.assertEqual(self.problems(extra), expected)


class IncludeChecks(unittest.TestCase):
    def test_a_shell_header_in_a_run_folder_is_found(self):
        with tempfile.TemporaryDirectory() as src:
            root = pathlib.Path(src)
            for folder in ("inet", "ftp", "http", "app"):
                (root / folder).mkdir()
            (root / "ftp" / "ftp_run.cpp").write_text('#include "inet/run_view.h"\n// "app/x.h" in a comment\n')
            (root / "app" / "program.cpp").write_text('#include "app/transfer_window.h"\n')
            self.assertEqual(check_layers.check_includes(src), [])
            (root / "http" / "http_run.cpp").write_text('#include <string>\n#  include "app/transfer_window.h"\n')
            found = check_layers.check_includes(src)
            self.assertEqual(len(found), 1)
            self.assertIn("http_run.cpp:2:", found[0])


if __name__ == "__main__":
    unittest.main()
