#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The prime authors
# SPDX-License-Identifier: MIT
"""Validates CycloneDX 1.6 JSON documents against the official schema, in
strict mode, offline: the schema files are those that the npm package
pinned in package-lock.json beside this file ships, fetched with npm pack
and checked against the lock's sha512 before use; formats are checked and
every $ref resolves to a file of that package, never to the network.

    tools/sbom-validate/cyclonedx.py FILE.cdx.json...

Needs npm (any version from Debian 12's on) and python3-jsonschema."""

import base64
import datetime
import hashlib
import json
import re
import subprocess
import sys
import tarfile
import tempfile
from pathlib import Path

import jsonschema

LOCK = Path(__file__).resolve().with_name("package-lock.json")
PACKAGE = "@cyclonedx/cyclonedx-library"
VERSION = "1.6"
SCHEMA_ROOT = "http://cyclonedx.org/schema/"
# The schema, and those it may refer to: what the library's own strict JSON
# validator loads for this version.
MAIN = f"bom-{VERSION}.SNAPSHOT.schema.json"
REFERRED = ["spdx.SNAPSHOT.schema.json", "cryptography-defs.SNAPSHOT.schema.json",
            "jsf-0.82.SNAPSHOT.schema.json"]
# The library's validator takes any iri-reference as valid, and so does this
# one; every other format that the schemas use must have a checker here.
UNCHECKED_FORMATS = {"iri-reference"}

# RFC 3339, section 5.6: a full date, "T", a full time with its offset.
DATE_TIME = re.compile(r"(\d{4})-(\d\d)-(\d\d)[Tt](\d\d):(\d\d):(\d\d)(\.\d+)?([Zz]|[+-]\d\d:\d\d)")
# RFC 3986: a scheme, then characters that a URI may hold, percent-encoded
# where they must be.
URI = re.compile(r"[A-Za-z][A-Za-z0-9+.-]*:([A-Za-z0-9\-._~:/?#\[\]@!$&'()*+,;=]|%[0-9A-Fa-f]{2})*")
EMAIL_LOCAL = re.compile(r"[^\s@\"(),:;<>\[\\\]]+(\.[^\s@\"(),:;<>\[\\\]]+)*")
LABEL = re.compile(r"[A-Za-z0-9]([A-Za-z0-9-]{0,61}[A-Za-z0-9])?")


class Failure(Exception):
    pass


def pinned():
    """The version and integrity of the pinned package, from the lock."""
    entry = json.loads(LOCK.read_text())["packages"].get("node_modules/" + PACKAGE)
    if not entry or not entry.get("integrity", "").startswith("sha512-"):
        raise Failure(f"{LOCK} pins no sha512 of {PACKAGE}")
    return entry["version"], entry["integrity"]


def fetch(into):
    """The schema files of the pinned package, by file name, as parsed JSON.
    npm fetches the tarball into the scratch folder into, with a cache of
    its own there; the tarball's sha512 must be the lock's."""
    version, integrity = pinned()
    into = Path(into)
    result = subprocess.run(["npm", "pack", f"{PACKAGE}@{version}", "--pack-destination", str(into),
                             "--cache", str(into / "npm-cache"), "--ignore-scripts", "--no-audit",
                             "--no-fund", "--loglevel=error"],
                            capture_output=True, text=True, check=False)
    tarballs = list(into.glob("*.tgz"))
    if result.returncode != 0 or len(tarballs) != 1:
        raise Failure(f"npm pack {PACKAGE}@{version} failed:\n{result.stdout}{result.stderr}")
    data = tarballs[0].read_bytes()
    got = "sha512-" + base64.b64encode(hashlib.sha512(data).digest()).decode()
    if got != integrity:
        raise Failure(f"{tarballs[0].name} is {got}, not {integrity} as {LOCK.name} pins")
    schemas = {}
    with tarfile.open(tarballs[0]) as tar:
        for name in [MAIN] + REFERRED:
            member = tar.extractfile(f"package/res/schema/{name}")
            schemas[name] = json.load(member)
    return schemas


def is_date_time(instance):
    if not isinstance(instance, str):
        return True
    match = DATE_TIME.fullmatch(instance)
    if not match:
        return False
    year, month, day, hour, minute, second = (int(g) for g in match.groups()[:6])
    offset = match.group(8)
    try:
        datetime.datetime(year, month, day, hour, minute, min(second, 59))
    except ValueError:
        return False
    # A leap second is allowed, and an offset of at most 23:59.
    return second <= 60 and (offset in "Zz" or (int(offset[1:3]) < 24 and int(offset[4:6]) < 60))


def is_uri(instance):
    return not isinstance(instance, str) or URI.fullmatch(instance) is not None


def is_idn_email(instance):
    """An address of RFC 6531: a local part and a domain of labels, each
    label letters, digits and hyphens once encoded with IDNA."""
    if not isinstance(instance, str):
        return True
    local, at, domain = instance.rpartition("@")
    if not at or not EMAIL_LOCAL.fullmatch(local) or not domain:
        return False
    try:
        labels = [label.encode("idna").decode() for label in domain.split(".")]
    except UnicodeError:
        return False
    return all(LABEL.fullmatch(label) for label in labels)


def format_checker():
    """Debian's jsonschema's checkers, with those that it lacks without
    packages that Debian 12 does not have (date-time, uri) and a stricter
    idn-email than its test for an "@"."""
    checker = jsonschema.FormatChecker()
    checker.checks("date-time")(is_date_time)
    checker.checks("uri")(is_uri)
    checker.checks("idn-email")(is_idn_email)
    checker.checks("email")(is_idn_email)
    return checker


def formats_used(schema):
    if isinstance(schema, dict):
        found = {schema["format"]} if isinstance(schema.get("format"), str) else set()
        return found.union(*(formats_used(v) for v in schema.values()))
    if isinstance(schema, list):
        return set().union(*(formats_used(v) for v in schema))
    return set()


def refuse(uri):
    raise Failure(f"the schema refers to {uri}, outside the package's files")


class Validator:
    """The schema of CycloneDX 1.6, strict unless strict=False (formats then
    go unchecked, as a validator's default is: only the negative controls
    use that, to show that a document fails for its format alone)."""

    def __init__(self, schemas, strict=True):
        main = schemas[MAIN]
        store = {SCHEMA_ROOT + name: schemas[name] for name in REFERRED}
        resolver = jsonschema.RefResolver(main["$id"], main, store=store,
                                          handlers={"http": refuse, "https": refuse})
        checker = format_checker() if strict else None
        if checker:
            unchecked = set().union(*(formats_used(s) for s in schemas.values())) - set(checker.checkers)
            if unchecked - UNCHECKED_FORMATS:
                raise Failure(f"no checker for the formats {sorted(unchecked - UNCHECKED_FORMATS)}")
        jsonschema.Draft7Validator.check_schema(main)
        self.validator = jsonschema.Draft7Validator(main, resolver=resolver, format_checker=checker)

    def errors(self, document):
        """What is wrong with a parsed document, one line each; none if it
        is valid CycloneDX 1.6."""
        found = [f"{'/'.join(map(str, e.absolute_path)) or '(document)'}: {e.message}"
                 for e in self.validator.iter_errors(document)]
        if document.get("specVersion") != VERSION:
            # The schema takes any specVersion.
            found.append(f"specVersion is {document.get('specVersion')!r}, not {VERSION!r}")
        return found


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    with tempfile.TemporaryDirectory(prefix="cyclonedx.") as work:
        try:
            validator = Validator(fetch(work))
        except Failure as failure:
            sys.exit(f"cyclonedx.py: {failure}")
    failed = 0
    for name in sys.argv[1:]:
        errors = validator.errors(json.loads(Path(name).read_text()))
        if errors:
            failed += 1
            print(f"{name}: not valid CycloneDX {VERSION}:", *errors, sep="\n  ", file=sys.stderr)
        else:
            print(f"{name}: valid CycloneDX {VERSION}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
