# SPDX-FileCopyrightText: 2026 The prime authors
# SPDX-License-Identifier: MIT
"""The files of a release, and what signs them: shared by sign-release,
make-repos and the checks.

A release folder is a build tree that made packages (it lists them in
packages/*.txt) or a folder that sign-release wrote. Its release files are
the files that packages/*.txt names, and every other file in it that has a
FILE.sha256 beside it: the build writes a checksum beside each file it
ships (SBOM, .buildinfo, source tarball alike), so a new kind of file is
picked up by having one. In a build tree, whose machine.json gives the
version, a file whose name does not name that version is left out, and
said so: it is from a build before the version was raised."""

import hashlib
import json
import os
import subprocess
import sys
import uuid
import zipfile
from pathlib import Path

import machines

TIMEOUT = 300
SUMS = "SHA256SUMS"
# What sign-release writes beside the release files, not release files.
OWN = {SUMS, SUMS + ".asc"}


class Failure(Exception):
    """A release that cannot be signed or served as it is."""


def sha256(path):
    digest = hashlib.sha256()
    with open(path, "rb") as f:
        for block in iter(lambda: f.read(1 << 20), b""):
            digest.update(block)
    return digest.hexdigest()


def release_files(folder):
    """The release files of a folder, by name; each is checked against its
    .sha256, so that a stale one is caught before it is signed."""
    folder = Path(folder)
    listed = set()
    for listing in sorted((folder / "packages").glob("*.txt")):
        listed.update(line.strip() for line in listing.read_text().splitlines() if line.strip())
    summed = {p.name[:-len(".sha256")] for p in folder.glob("*.sha256")}
    if (folder / "machine.json").is_file():
        version = machines.build(folder)["version"]
        stale = sorted(n for n in summed if version not in n)
        if stale:
            print(f"{folder}: left out, not of version {version}: {' '.join(stale)}", file=sys.stderr)
        summed -= set(stale)
    names = sorted((listed | summed) - OWN)
    if not names:
        raise Failure(f"{folder}: no release files (no packages/*.txt, no FILE.sha256)")
    files = {}
    for name in names:
        path = folder / name
        if not path.is_file():
            raise Failure(f"{path}: listed but missing")
        check = folder / (name + ".sha256")
        if check.is_file():
            want = check.read_text().split()[0]
            if want != sha256(path):
                raise Failure(f"{check}: does not match {name}")
        files[name] = path
    return files


def all_release_files(folders):
    """The release files of several folders, by name; the same name twice
    must be the same bytes."""
    files = {}
    for folder in folders:
        for name, path in release_files(folder).items():
            if name in files and sha256(files[name]) != sha256(path):
                raise Failure(f"{name} differs between {files[name].parent} and {path.parent}")
            files.setdefault(name, path)
    return dict(sorted(files.items()))


def library_sources(folders):
    """The Debian source packages of the LGPL libraries that the builds in
    folders linked, by file name: the files that each build's sources.json
    (tools/library-sources) names, in its cache, each checked against the
    size and sum it gives. A folder without one has none."""
    files = {}
    for folder in folders:
        listing = Path(folder) / "sources.json"
        if not listing.is_file():
            continue
        fetched = json.loads(listing.read_text())
        for entry in fetched["sources"]:
            for f in entry.get("files", []):
                path = Path(fetched["cache"]) / f["name"]
                if not path.is_file() or path.stat().st_size != f["size"] or sha256(path) != f["sha256"]:
                    raise Failure(f"{listing}: {path} is missing or not the bytes it names")
                files[f["name"]] = path
    return dict(sorted(files.items()))


def write_sha256(path):
    """FILE.sha256 beside FILE, in the form that sha256sum -c reads."""
    path = Path(path)
    Path(str(path) + ".sha256").write_text(f"{sha256(path)}  {path.name}\n")


def write_sums(folder, names):
    """SHA256SUMS over the named files of folder, sorted by name."""
    lines = [f"{sha256(Path(folder) / name)}  {name}\n" for name in sorted(names)]
    (Path(folder) / SUMS).write_text("".join(lines))

# Where a publish is served: its tree as it is, the repositories in repo/
# (unless PRIME_REPOSITORY_URL says otherwise) and the release files in
# files/; and the name of the public key's files. The README's instructions
# show them.
DOWNLOADS_URL = "https://downloads.example.org/prime"
REPOSITORY_URL = f"{DOWNLOADS_URL}/repo"
RELEASE_FILES_URL = f"{DOWNLOADS_URL}/files"
KEYRING = "prime-archive-keyring"
# Where the administrator puts a key that no package manages.
APT_KEYRING = f"/etc/apt/keyrings/{KEYRING}.gpg"


def signing_keys():
    """The fingerprints that PRIME_SIGNING_KEY names, or none: several,
    separated by spaces or commas, while a key is rotated. The first is the
    current key: it alone signs the packages and SHA256SUMS, which carry one
    signature; all of them sign the repositories' indexes."""
    value = os.environ.get("PRIME_SIGNING_KEY", "")
    return [k for k in value.replace(",", " ").split() if k]


def gpg_sign(path, fingerprints, output, clear=False, home=None):
    """A detached armored signature of path (or a clear-signed copy) by each
    key, in one file; the keys are in GNUPGHOME, or in home."""
    users = [arg for fpr in fingerprints for arg in ("--local-user", fpr)]
    users += ["--homedir", str(home)] if home else []
    mode = ["--clearsign"] if clear else ["--detach-sign", "--armor"]
    Path(output).unlink(missing_ok=True)
    # apt refuses SHA-1; no key type's default gets that far here.
    subprocess.run(["gpg", "--batch", "--no-tty", "--quiet", "--yes", "--digest-algo", "SHA512", *users, *mode,
                    "--output", str(output), str(path)],
                   check=True, capture_output=True, timeout=TIMEOUT)


def export_keys(fingerprints, path, armor=False, home=None):
    """The public keys, with their own signatures only, as a binary keyring
    (what apt's Signed-By and gpgv read) or armored (what rpm --import
    reads)."""
    command = ["gpg", "--batch", "--no-tty", "--quiet", *(["--homedir", str(home)] if home else []),
               "--export-options", "export-minimal", *(["--armor"] if armor else []),
               "--export", *fingerprints]
    data = subprocess.run(command, check=True, capture_output=True, timeout=TIMEOUT).stdout
    if not data:
        raise Failure(f"gpg exported no key for {' '.join(fingerprints)}")
    Path(path).write_bytes(data)
    return Path(path)


def rpm_key_id(path):
    """The key id of an .rpm's header signature, in lower case, or ""."""
    info = subprocess.run(["rpm", "-qp", "--nosignature", "--nodigest",
                           "--queryformat", "%{RSAHEADER:pgpsig}|%{DSAHEADER:pgpsig}", str(path)],
                          check=True, capture_output=True, text=True, timeout=TIMEOUT).stdout
    for sig in info.split("|"):
        if "Key ID" in sig:
            return sig.rsplit("Key ID", 1)[1].strip().lower()
    return ""


def rpm_sign(path, fingerprint):
    """Signs an .rpm in place, unless the key signed it already: signing
    again would change its bytes (the signature carries its time) and with
    them every index that names it."""
    signed_by = rpm_key_id(path)
    if signed_by and fingerprint.lower().endswith(signed_by):
        return False
    # Debian's rpm calls its signer gpg2.
    subprocess.run(["rpmsign", "--define", "__gpg /usr/bin/gpg", "--define", f"_gpg_name {fingerprint}",
                    "--addsign", str(path)], check=True, capture_output=True, timeout=TIMEOUT)
    signed_by = rpm_key_id(path)
    if not signed_by or not fingerprint.lower().endswith(signed_by):
        raise Failure(f"{path}: rpmsign left no signature by {fingerprint}")
    return True


def package_field(path, field):
    """A field of a .deb or .rpm (Package/Version/Architecture as dpkg names
    them)."""
    path = str(path)
    if path.endswith(".deb"):
        command = ["dpkg-deb", "--field", path, field]
    else:
        tag = {"Package": "NAME", "Version": "VERSION", "Architecture": "ARCH"}[field]
        command = ["rpm", "-qp", "--nosignature", "--nodigest", "--queryformat", f"%{{{tag}}}", path]
    return subprocess.run(command, check=True, capture_output=True, text=True,
                          timeout=TIMEOUT).stdout.strip()


def _hashes(data):
    return [{"alg": "SHA-256", "content": hashlib.sha256(data).hexdigest()},
            {"alg": "SHA-512", "content": hashlib.sha512(data).hexdigest()}]


def refresh_sbom(package, program=None):
    """After a package was signed: its SBOM (PACKAGE.cdx.json) gets the
    package's new hashes, and the program's when its bytes changed too
    (program: its new bytes), a serial number for the new content as
    tools/sbom makes one, and a new .sha256. Everything else it says still
    holds: signing changes neither what was linked nor what is packaged."""
    package = Path(package)
    bom_path = Path(str(package) + ".cdx.json")
    if not bom_path.is_file():
        return
    bom = json.loads(bom_path.read_text())
    found = [c for c in bom.get("components", []) if c.get("type") == "file" and c.get("name") == package.name]
    if len(found) != 1:
        raise Failure(f"{bom_path}: {len(found)} components name {package.name}")
    found[0]["hashes"] = _hashes(package.read_bytes())
    if program is not None:
        bom["metadata"]["component"]["hashes"] = _hashes(program)
    # The same rule as tools/sbom: the serial number is made of the content.
    content = json.dumps({k: v for k, v in bom.items() if k != "serialNumber"}, sort_keys=True)
    bom["serialNumber"] = f"urn:uuid:{uuid.uuid5(uuid.NAMESPACE_URL, content)}"
    bom_path.write_text(json.dumps(bom, indent=2, ensure_ascii=False) + "\n")
    write_sha256(bom_path)


def replace_zip_member(path, name, data):
    """The ZIP again, with one member's bytes replaced: the same members in
    the same order, with the same times, modes and compression, so that it
    differs from the build's reproducible ZIP in that member only."""
    path = Path(path)
    new = path.with_name(path.name + ".new")
    with zipfile.ZipFile(path) as old, zipfile.ZipFile(new, "w") as out:
        if name not in old.namelist():
            raise Failure(f"{path} has no {name}")
        for info in old.infolist():
            copy = zipfile.ZipInfo(info.filename, date_time=info.date_time)
            copy.compress_type = info.compress_type
            copy.external_attr = info.external_attr
            copy.create_system = info.create_system
            copy.extra = info.extra
            out.writestr(copy, data if info.filename == name else old.read(info),
                         compresslevel=9)
    new.replace(path)
