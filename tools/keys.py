# SPDX-FileCopyrightText: 2026 The prime authors
# SPDX-License-Identifier: MIT
"""Throwaway keys for the checks: an OpenPGP key in a GNUPGHOME of the
caller's (a temporary folder, removed with it) and a self-signed
code-signing certificate. Nothing here is meant to last past one run, and
nothing is printed: the keys have no passphrase, the certificate's password
is passed to openssl in a file."""

import os
import subprocess
from pathlib import Path

TIMEOUT = 120


def gpg(home, *args, **kwargs):
    """gpg on the given GNUPGHOME, without a terminal."""
    return subprocess.run(["gpg", "--homedir", str(home), "--batch", "--quiet", "--no-tty", *args],
                          check=True, capture_output=True, timeout=TIMEOUT, **kwargs)


def make_home(path):
    """An empty GNUPGHOME, private as gpg wants it."""
    path = Path(path)
    path.mkdir(mode=0o700, parents=True, exist_ok=True)
    return path


def openpgp_key(home, name):
    """A new Ed25519 signing key without a passphrase, valid for two days;
    its fingerprint."""
    uid = f"{name} (throwaway, for one test run) <{name.lower().replace(' ', '-')}@example.invalid>"
    gpg(home, "--passphrase", "", "--pinentry-mode", "loopback",
        "--quick-generate-key", uid, "ed25519", "sign", "2d")
    return fingerprints(home, uid)[-1]


def fingerprints(home, who=""):
    """The fingerprints of the primary keys in GNUPGHOME, or of who's."""
    listing = gpg(home, "--with-colons", "--list-keys", *([who] if who else []), text=True).stdout
    lines = listing.splitlines()
    # The fpr record after each pub record is the primary key's.
    return [lines[i + 1].split(":")[9] for i, line in enumerate(lines)
            if line.startswith("pub:") and i + 1 < len(lines) and lines[i + 1].startswith("fpr:")]


def code_signing_certificate(folder, password=""):
    """A self-signed RSA code-signing certificate valid for two days, as
    folder/codesign.p12 (with the password) and folder/codesign.pem (the
    certificate alone, for osslsigncode verify -CAfile); both paths."""
    folder = Path(folder)
    key, cert, p12 = folder / "codesign.key", folder / "codesign.pem", folder / "codesign.p12"
    secret = folder / "codesign.pass"
    secret.touch(mode=0o600)
    secret.write_text(password)
    # openssl reads no empty password from a file, and an empty one is no secret.
    passout = f"file:{secret}" if password else "pass:"
    try:
        self_signed("prime throwaway code signing", "codeSigning", key, cert)
        subprocess.run(["openssl", "pkcs12", "-export", "-inkey", str(key), "-in", str(cert),
                        "-out", str(p12), "-passout", passout],
                       check=True, capture_output=True, timeout=TIMEOUT)
    finally:
        secret.unlink(missing_ok=True)
        key.unlink(missing_ok=True)
    os.chmod(p12, 0o600)
    return p12, cert


def self_signed(name, usage, key, cert):
    """A self-signed certificate for two days, for the extended key usage
    given, with its key unencrypted."""
    subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:3072", "-nodes", "-days", "2",
                    "-subj", f"/CN={name}", "-addext", "keyUsage=critical,digitalSignature",
                    "-addext", f"extendedKeyUsage={usage}", "-keyout", str(key), "-out", str(cert)],
                   check=True, capture_output=True, timeout=TIMEOUT)


def close_home(home):
    """Stops the agent that gpg started for a GNUPGHOME, so that the folder
    can go."""
    subprocess.run(["gpgconf", "--homedir", str(home), "--kill", "all"],
                   capture_output=True, timeout=TIMEOUT)


def timestamp_authority(folder):
    """A self-signed RFC 3161 time-stamping authority for openssl ts -reply:
    its config file and its certificate (for osslsigncode verify
    -TSA-CAfile)."""
    folder = Path(folder)
    key, cert, config = folder / "tsa.key", folder / "tsa.pem", folder / "tsa.cnf"
    self_signed("prime throwaway time stamps", "critical,timeStamping", key, cert)
    (folder / "tsa.serial").write_text("01\n")
    config.write_text(
        "[tsa]\ndefault_tsa = throwaway\n\n[throwaway]\n"
        f"serial = {folder / 'tsa.serial'}\nsigner_cert = {cert}\nsigner_key = {key}\n"
        "signer_digest = sha256\ndefault_policy = 1.3.6.1.4.1.4146.2.3\ndigests = sha256, sha384, sha512\n"
        "accuracy = secs:1\nordering = no\ntsa_name = no\ness_cert_id_chain = no\ness_cert_id_alg = sha256\n")
    return config, cert
