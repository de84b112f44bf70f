// SPDX-FileCopyrightText: 2026 The prime authors
// SPDX-License-Identifier: MIT
// The floor for a process: start-up and exit, with nothing in between.
int main()
{
    return 0;
}
