#!/usr/bin/env python3
"""Writes the boss-fight part of a long scripted run by searching the real game.

  scripts/make_boss_run.py BUILD_DIR PREFIX_SCRIPT FIGHT_FRAME OUT_SCRIPT [game options]

PREFIX_SCRIPT holds the frames up to the fight (the stage and its dialogue); from
FIGHT_FRAME, a frame of the fight, it is flown in segments of 30 frames: each segment tries a few moves for
both characters (towards the boss's height first, then random ones), keeps the
first in which neither is hit, and backs up a segment when none is safe. The
game is played from frame 0 for every try (it is deterministic and headless runs
take well under a second), so the search needs nothing of the game's insides
beyond its dump. Stops when the run has left the fight for the closing picture.
"""
import json
import os
import random
import shutil
import subprocess
import sys
import tempfile

SEGMENT = 30
TRIES = 10
PAUSE_AT = 20  # segments into the fight
FIGHT, PAUSE_FIGHT, CONTINUE_FIGHT = 24, 41, 44
P1 = {"up": "Up", "down": "Down", "left": "Left", "right": "Right", "shot": "Z"}
P2 = {"up": "I", "down": "K", "left": "J", "right": "L", "shot": "S"}
MOVES = [(dx, dy) for dx in (-1, 0, 1) for dy in (-1, 0, 1)]


def keys_for(move, names, shooting):
    dx, dy = move
    keys = []
    if dx < 0: keys.append(names["left"])
    if dx > 0: keys.append(names["right"])
    if dy < 0: keys.append(names["up"])
    if dy > 0: keys.append(names["down"])
    if shooting: keys.append(names["shot"])
    return keys


def segment_lines(start, moves):
    """One segment: each character holds its move; shot pressed 3 frames in 6."""
    lines = []
    for f in range(start, start + SEGMENT, 3):
        shooting = (f - start) % 6 == 0
        keys = keys_for(moves[0], P1, shooting) + keys_for(moves[1], P2, shooting)
        lines.append(f"{f}: {' '.join(sorted(keys))}")
    return lines


class Game:
    def __init__(self, build, options):
        self.build = os.path.abspath(build)
        self.options = options
        self.work = tempfile.mkdtemp()
        # Media linked, the files the game writes copied: the build's stay as shipped.
        shutil.copytree(os.path.join(self.build, "dat"), os.path.join(self.work, "dat"),
                        copy_function=os.link)
        for name in ("config/config.cfg", "control/sp.cnt"):
            path = os.path.join(self.work, "dat", name)
            os.unlink(path)
            shutil.copy(os.path.join(self.build, "dat", name), path)

    def play(self, lines, frames):
        script = os.path.join(self.work, "script.txt")
        dump = os.path.join(self.work, "dump.json")
        with open(script, "w") as out:
            out.write("\n".join(lines) + "\n")
        subprocess.run([os.path.join(self.build, "velmora"), "--headless", *self.options,
                        "--frames", str(frames), "--script", script, "--dump", dump],
                       cwd=self.work, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                       check=True)
        with open(dump) as f:
            return json.load(f)


def flat(segments):
    return [line for lines, _ in segments for line in lines]


def hit(before, after):
    for p, q in zip(before["run"]["players"], after["run"]["players"]):
        if q["lives"] < p["lives"] or q["state"] == 2: return True
    return False


def boss_hp(world):
    return sum(b["hp"] for b in world["run"]["bosses"] if b["state"] != 3)


def aim(world, slot):
    """The move that brings a character level with the boss, in the left part."""
    player = world["run"]["players"][slot]
    bosses = [b for b in world["run"]["bosses"] if b["hp"] > 0]
    if not bosses: return (0, 0)
    target = bosses[0]["y"]
    dy = 0 if abs(player["y"] - target) < 8 else (1 if target > player["y"] else -1)
    dx = 1 if player["x"] < 60 else (-1 if player["x"] > 180 else 0)
    return (dx, dy)


def main():
    build, prefix_path, fight_frame, out_path, *options = sys.argv[1:]
    game = Game(build, options)
    with open(prefix_path) as f:
        prefix = [l.rstrip("\n") for l in f if l.strip() and not l.startswith("#")]
    start = int(fight_frame)
    rng = random.Random(7)
    segments = []        # chosen segments' lines
    worlds = [game.play(prefix, start)]
    tried = [set()]
    plays = 0
    while True:
        frame = start + sum(length for _, length in segments)
        now = worlds[-1]
        if now["process"]["sceneState"] not in (FIGHT, PAUSE_FIGHT, CONTINUE_FIGHT):
            break
        if len(segments) == PAUSE_AT:
            # Once in the fight, player 1 pauses for a second and resumes.
            lines = [f"{frame}: Escape", f"{frame + 1}:", f"{frame + 60}: Escape"]
            segments.append((lines, 61)); worlds.append(game.play(prefix + flat(segments), frame + 61))
            tried.append(set())
            continue
        candidates = [(aim(now, 0), aim(now, 1))]
        candidates += [(rng.choice(MOVES), rng.choice(MOVES)) for _ in range(TRIES)]
        chosen = None
        for moves in candidates:
            if moves in tried[-1]: continue
            tried[-1].add(moves)
            lines = segment_lines(frame, moves)
            body = prefix + flat(segments) + lines
            after = game.play(body, frame + SEGMENT)
            plays += 1
            if not hit(now, after):
                chosen = (lines, after)
                break
        if chosen is None:
            if not segments: sys.exit("make_boss_run: no safe first segment")
            segments.pop(); worlds.pop(); tried.pop()
            if segments and segments[-1][1] != SEGMENT:  # never back into the pause
                segments.pop(); worlds.pop(); tried.pop()
            print(f"frame {frame}: no safe move, backing up", file=sys.stderr)
            continue
        segments.append((chosen[0], SEGMENT)); worlds.append(chosen[1]); tried.append(set())
        print(f"frame {frame + SEGMENT}: boss hp {boss_hp(chosen[1])}, {plays} plays",
              file=sys.stderr)
        if frame > start + 20000: sys.exit("make_boss_run: the fight did not end")
    # The first frame out of the fight; from there the keys are let go, and the
    # closing picture is left ten frames later with a fresh press of shot.
    lines = prefix + flat(segments)
    low, high = frame - segments[-1][1], frame
    while high - low > 1:
        middle = (low + high) // 2
        if game.play(lines, middle)["process"]["sceneState"] in (FIGHT, PAUSE_FIGHT, CONTINUE_FIGHT):
            low = middle
        else:
            high = middle
    lines = [l for l in lines if int(l.split(":")[0]) < high - 1]
    lines += [f"{high - 1}:", f"{high + 10}: Z", f"{high + 11}:", f"{high + 22}:"]
    with open(out_path, "w") as out:
        out.write("\n".join(lines) + "\n")
    print(f"make_boss_run: fight left at frame {high}, run ends at {high + 22}, {plays} plays")


if __name__ == "__main__":
    main()
