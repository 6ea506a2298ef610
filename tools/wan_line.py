#!/usr/bin/python3
"""A slow line on loopback: a TCP relay that delays every byte by half the
round trip in each direction and lets no more through than the line's rate.

  wan_line.py --target HOST:PORT [--port 0] [--rtt-ms 40] [--mbit 20]

Prints "PORT n" and then "READY" on standard output, and relays each
connection it accepts to the target until both sides have closed. The line
is one line: all connections share its rate, each direction on its own, and
a byte leaves the line in the order it entered it. A new connection carries
nothing towards the target before one round trip has passed, as a TCP
handshake over the line would take; the relay's own connection to the target
is made at once (both are on loopback). Made for the benchmarks: TLS passes
through untouched, nothing is read or changed.
"""
import argparse
import asyncio
import collections
import sys

PIECE = 4096          # the line's unit of scheduling: at most this much a delivery
QUEUE_LIMIT = 256 * 1024  # bytes waiting on the line per direction before the sender is held


class Direction:
    """One way of the line: when it is free again, its delay and rate."""

    def __init__(self, delay, rate):
        self.delay = delay
        self.rate = rate
        self.free_at = 0.0

    def arrival(self, now, size):
        """When `size` bytes entering now come out at the far end."""
        start = max(now, self.free_at)
        self.free_at = start + size / self.rate
        return self.free_at + self.delay


class Pipe:
    """The bytes of one connection in one direction, with their arrival times."""

    def __init__(self, direction, not_before):
        self.direction = direction
        self.not_before = not_before
        self.pieces = collections.deque()
        self.queued = 0
        self.ready = asyncio.Event()
        self.room = asyncio.Event()
        self.room.set()

    def put(self, data, now):
        now = max(now, self.not_before)
        for at in range(0, len(data), PIECE):
            piece = data[at:at + PIECE]
            self.pieces.append((self.direction.arrival(now, len(piece)), piece))
            self.queued += len(piece)
        if self.queued >= QUEUE_LIMIT:
            self.room.clear()
        self.ready.set()

    def end(self, now):
        now = max(now, self.not_before)
        self.pieces.append((max(now, self.direction.free_at) + self.direction.delay, None))
        self.ready.set()


async def feed(reader, pipe):
    loop = asyncio.get_running_loop()
    try:
        while True:
            await pipe.room.wait()
            data = await reader.read(65536)
            if not data:
                break
            pipe.put(data, loop.time())
    except (ConnectionError, OSError):
        pass
    pipe.end(loop.time())


async def drain(pipe, writer):
    loop = asyncio.get_running_loop()
    try:
        while True:
            while not pipe.pieces:
                pipe.ready.clear()
                await pipe.ready.wait()
            at, piece = pipe.pieces.popleft()
            wait = at - loop.time()
            if wait > 0:
                await asyncio.sleep(wait)
            if piece is None:
                if writer.can_write_eof():
                    writer.write_eof()
                return
            writer.write(piece)
            await writer.drain()
            pipe.queued -= len(piece)
            if pipe.queued < QUEUE_LIMIT:
                pipe.room.set()
    except (ConnectionError, OSError):
        pass


class Line:
    def __init__(self, args):
        half = args.rtt_ms / 2000.0
        rate = args.mbit * 1e6 / 8
        self.up = Direction(half, rate)
        self.down = Direction(half, rate)
        self.rtt = args.rtt_ms / 1000.0
        self.host, self.port = args.target.rsplit(":", 1)

    async def relay(self, client_reader, client_writer):
        loop = asyncio.get_running_loop()
        try:
            server_reader, server_writer = await asyncio.open_connection(self.host, int(self.port))
        except OSError:
            client_writer.close()
            return
        opened = loop.time()
        up = Pipe(self.up, opened + self.rtt)
        down = Pipe(self.down, opened)
        await asyncio.gather(feed(client_reader, up), drain(up, server_writer),
                             feed(server_reader, down), drain(down, client_writer))
        for writer in (server_writer, client_writer):
            writer.close()


async def serve(args):
    line = Line(args)
    server = await asyncio.start_server(line.relay, "127.0.0.1", args.port)
    print("PORT %d" % server.sockets[0].getsockname()[1])
    print("READY", flush=True)
    async with server:
        await server.serve_forever()


def main(argv):
    parser = argparse.ArgumentParser(prog="wan_line.py")
    parser.add_argument("--target", required=True, help="HOST:PORT the line leads to")
    parser.add_argument("--port", type=int, default=0, help="port to listen on, 127.0.0.1 (0: a free one)")
    parser.add_argument("--rtt-ms", type=float, default=40.0, help="round trip, milliseconds")
    parser.add_argument("--mbit", type=float, default=20.0, help="rate of each direction, Mbit/s")
    args = parser.parse_args(argv)
    try:
        asyncio.run(serve(args))
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main(sys.argv[1:])
