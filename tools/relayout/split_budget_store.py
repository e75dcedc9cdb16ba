#!/usr/bin/env python3
"""Splits sales/budgets/budget_store.cpp by what it stores, moving whole definitions.

Every top-level definition of the file (with the comment above it) goes, unchanged, to the file
that PARTS names for it: budget_store.cpp keeps the header and the stored budget's reads,
budget_store_items.cpp the items and their rooms, budget_store_conversion.cpp what the
conversion into an order reads and writes, budget_store_flow.cpp the follow-up history,
positions, approval and deletion. The helpers all four share go to budget_store_sql.h, an
internal header, as inline functions of sales::budgets::store_sql. A definition PARTS does not
name stays in budget_store.cpp, so a function added meanwhile is kept. Helpers of an anonymous
namespace travel with the definitions that use them (they are named in PARTS too).

  tools/relayout/split_budget_store.py [--root DIR]

Run it once on the unsplit file; it refuses to run when budget_store_items.cpp exists.
"""

import argparse
import os
import re
import subprocess
import sys

FOLDER = "sales/budgets"
# name -> part; names not listed stay in the header part ("store").
PARTS = {}
for part, names in {
    "sql": "conn kReservations kDefaultWarehouse scalar number date_or_null qualified_procedure",
    "items": "cut2 total_of common_values kCommonColumns common_columns nullable param "
             "stored_item_keys delete_items_except insert_item update_item "
             "room_items budget_rooms all_rooms set_item_room set_room_order",
    "conversion": "Row::value Row::text Row::number Row::flag Row::is_null rows_of first header "
                  "item items items_with_stock installments participants highest_delivery_days "
                  "set_converted wholly_converted delete_item delete_mount ProvisionalTable "
                  "provisional_table provisional_product code_pattern next_product_code "
                  "set_order_total copy_budget_numbers set_commission_bases first_order_of_number "
                  "call_budget_to_order_hook order_from_budget "
                  "items_with_changed_taxpayer line_needs_second_seller",
    "flow": "set_approved move_history set_position add_history follow_up_history "
            "position_selectable budget_position_closed approve legend_lines history_entry "
            "update_history deletion_refusal delete_budget position_flagged budget_accepted "
            "request_date set_request_date",
}.items():
    for name in names.split():
        PARTS[name] = part

FILES = {
    "store": "budget_store.cpp",
    "items": "budget_store_items.cpp",
    "conversion": "budget_store_conversion.cpp",
    "flow": "budget_store_flow.cpp",
}
HEADS = {
    "items": "// The budget store's statements on the items of a budget and their rooms.",
    "conversion": "// The budget store's statements of the conversion into an order: the stored rows it "
                  "reads,\n// the products made from provisional ones, what it writes of the new order, "
                  "and the\n// customisation's conversion hook.",
    "flow": "// The budget store's statements of the budget's flow: follow-up history, positions, "
            "approval,\n// request dates, acceptance and deletion.",
}


def tokens_depth(text):
    """Yields (index, char) of braces and semicolons outside comments and literals."""
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            i = text.find("\n", i)
            i = n if i < 0 else i
            continue
        if text.startswith("/*", i):
            i = text.find("*/", i) + 2
            continue
        m = re.match(r'R"([^(]*)\(', text[i:i + 20]) if c == "R" else None
        if m and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            end = text.find(")" + m.group(1) + '"', i)
            i = end + len(m.group(1)) + 2
            continue
        if c in "\"'":
            j = i + 1
            while j < n and text[j] != c:
                j += 2 if text[j] == "\\" else 1
            i = j + 1
            continue
        if c in "{};":
            yield i, c
        i += 1


def chunks(body):
    """Top-level chunks of the namespace body: (text, anonymous) in order."""
    out = []
    depth, start, anon_depth = 0, 0, None
    for i, c in tokens_depth(body):
        if c == "{":
            head = body[start:i]
            code = re.sub(r"//[^\n]*", "", head).strip()
            if depth == 0 and code == "namespace":
                anon_depth = 1
                depth = 1
                start = i + 1
                continue
            depth += 1
        elif c == "}":
            depth -= 1
            if anon_depth is not None and depth == 0:
                anon_depth = None
                line_end = body.find("\n", i)
                start = line_end + 1
                continue
            base = 1 if anon_depth is not None else 0
            if depth == base:
                # A class or struct definition ends at its semicolon.
                code = re.sub(r"//[^\n]*", "", body[start:i])
                if re.match(r"\s*(struct|class|enum)\b", code) and body[i + 1:i + 2] == ";":
                    continue
                end = body.find("\n", i) + 1
                out.append((body[start:end], anon_depth is not None))
                start = end
        elif c == ";":
            base = 1 if anon_depth is not None else 0
            if depth == base:
                end = body.find("\n", i) + 1
                out.append((body[start:end], anon_depth is not None))
                start = end
    rest = body[start:]
    if rest.strip():
        out.append((rest, False))
    return out


def name_of(chunk):
    code = re.sub(r"//[^\n]*", "", chunk)
    code = re.sub(r"\s+", " ", code).strip()
    m = re.match(r"(?:struct|class) (\w+)", code)
    if m:
        return m.group(1)
    m = re.match(r"[^=({\[]*?([\w:]+)\s*(?:\(|=|\[)", code)
    return m.group(1) if m else ""


def split(root):
    folder = os.path.join(root, FOLDER)
    if os.path.exists(os.path.join(folder, FILES["items"])):
        sys.exit("budget_store_items.cpp exists: the store is split already")
    path = os.path.join(folder, FILES["store"])
    text = open(path, encoding="utf-8").read()
    first = text.index("namespace sales::budgets {")
    prologue = text[:first]
    body = text[first:]
    # Every "namespace sales::budgets { ... }  // namespace sales::budgets" block, in order.
    blocks = re.split(r"\}\s*// namespace sales::budgets\s*\n?", body)
    parts = {key: [] for key in [*FILES, "sql"]}
    for block in blocks:
        if not block.strip():
            continue
        inner = block.split("namespace sales::budgets {", 1)[1]
        for chunk, anon in chunks(inner):
            if not chunk.strip():
                continue
            part = PARTS.get(name_of(chunk), "store")
            parts[part].append((chunk, anon))

    includes = re.findall(r"^#include [<\"].*[>\"]$", prologue, re.MULTILINE)
    own = '#include "sales/budgets/budget_store.h"'
    others = [i for i in includes if i != own]

    def render(part, chunk_list):
        lines = []
        if part != "store":
            lines.append(HEADS[part] + "\n")
        lines.append(own + "\n")
        lines.extend(["\n", *[i + "\n" for i in others],
                      '#include "sales/budgets/budget_store_sql.h"\n', "\n"])
        lines.append("namespace sales::budgets {\n\nusing namespace store_sql;\n")
        anon_open = False
        for chunk, anon in chunk_list:
            if anon and not anon_open:
                lines.append("\nnamespace {\n")
                anon_open = True
            elif not anon and anon_open:
                lines.append("\n}  // namespace\n")
                anon_open = False
            lines.append(chunk if chunk.startswith("\n") else "\n" + chunk)
        if anon_open:
            lines.append("\n}  // namespace\n")
        lines.append("\n}  // namespace sales::budgets\n")
        return re.sub(r"\n{3,}", "\n\n", "".join(lines))

    for part, name in FILES.items():
        with open(os.path.join(folder, name), "w", encoding="utf-8") as fh:
            fh.write(render(part, parts[part]))

    sql = ["// What the budget store's files share: the session's connection, the numbering's table\n"
           "// name, the default warehouse, readers of one value and the quoting of a customisation's\n"
           "// procedure name. Internal to the store.\n",
           "#pragma once\n\n", *[i + "\n" for i in others if "fmt/" not in i], "\n",
           "namespace sales::budgets::store_sql {\n"]
    for chunk, _ in parts["sql"]:
        body = chunk.strip("\n")
        if not body.lstrip().startswith("constexpr"):
            lines = body.split("\n")
            k = next(n for n, line in enumerate(lines) if not line.startswith("//"))
            lines[k] = "inline " + lines[k]
            body = "\n".join(lines)
        sql.append("\n" + body + "\n")
    sql.append("\n}  // namespace sales::budgets::store_sql\n")
    with open(os.path.join(folder, "budget_store_sql.h"), "w", encoding="utf-8") as fh:
        fh.write("".join(sql))
    new = [os.path.join(folder, n) for n in [*FILES.values(), "budget_store_sql.h"]]
    subprocess.run(["clang-format", "-i", *new], check=True)
    print("split into", ", ".join(os.path.basename(n) for n in new))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=None)
    args = parser.parse_args()
    root = args.root or subprocess.run(["git", "rev-parse", "--show-toplevel"], check=True,
                                       capture_output=True, text=True).stdout.strip()
    split(root)


if __name__ == "__main__":
    main()
